#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

class OrvexUI;
class SceneObject;
class UIOptionToggle;

// What the host asks of the layers above the framework: the interface toolkit, the central-server client, the crash
// service and the consent feature. Each is an interface here and a class up there, which the game makes and hands to
// the host when it is constructed (`GameOrvex::UseToolkit` and its neighbours), so the framework never includes them.

/// The interface toolkit's part in start-up and in the framework's own option widgets.
class HostToolkit {
public:
    virtual ~HostToolkit() = default;

    /// Localisation, once, at the start of loading.
    virtual void InitStrings() = 0;
    /// The sound facade's start and its two switches.
    virtual void InitSound() = 0;
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    /// Starts the UI root that the game handed to `SetupUI`.
    virtual void InitUI(OrvexUI& ui) = 0;
    /// The scene object that carries the UI root.
    virtual Ref<SceneObject> UIObject(OrvexUI& ui) = 0;
    /// A toggle's check sound, once its option has changed.
    virtual void PlaySoundCheck(UIOptionToggle& toggle) = 0;
};

/// The central-server client, as far as the host starts and updates it; the game's is a `ZarnowCentralClient`.
class HostCentralClient {
public:
    virtual ~HostCentralClient() = default;

    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void RegisterCanShowNewsDelegate(Delegate<bool()> canShowNews) = 0;
    /// The light support record as JSON, carrying `extraDataKey`: where the server keeps the full one, or empty.
    virtual std::string LightSupportRecordJson(const std::string& extraDataKey) = 0;
};

/// Told by the host's watchdog, on the main thread, that the game had stopped responding; the game's is the crash
/// service's `ARNCallback`.
class NotRespondingCallback {
public:
    virtual ~NotRespondingCallback() = default;

    virtual void onANRStarted() = 0;
    virtual void onANRTriggered(const std::string& error, const std::string& stackTrace) = 0;
};

/// The consent start-up, which the consent feature runs with the UI root's dialogs and waiting blocker.
struct HostConsentFlow {
    /// The whole flow; it ends when the player has answered what was needed.
    Delegate<Sequence()> run;
    /// Shows the default waiting blocker until the consent form has loaded.
    Delegate<void()> showWaitBlocker;
};
