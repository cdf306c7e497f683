#pragma once

#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;
class Label;

/// The splash state's screen: the version, the notice on devices whose water cannot run, the what's-new dialog, and
/// the two lines of the very first start's intro.
class UISplash : public UiScreenLegacy {
public:
    void Describe(Fields& fields) override;
    /// Leaves both message panels hidden.
    void Init() override;
    void HideMessages();

    /// The version panel or the notice is up.
    bool IsShowingMessages() const;
    /// Shows the screen, with the notice. Always true.
    bool ShowFluidNotSupported();
    /// Whether the screen is up: on a first start, with a consent form to come, or with the what's-new to show.
    bool ShowBetaMessages();
    /// Fades the two lines in one after the other and out together, and ends as soon as it has started them.
    Sequence ShowIntroText();
    void ShowWhatsNew();
    void HideWhatsNew();

protected:
    void UpdateElement(float dt) override;

private:
    Ref<Label> m_versionNumber;
    Ref<SceneObject> m_versionIntro;
    Ref<SceneObject> m_fluidNotSupported;
    Ref<Label> m_fluidNotSupportedVersionNumber;
    Ref<CanvasGroup> m_introText1;
    Ref<CanvasGroup> m_introText2;
};
