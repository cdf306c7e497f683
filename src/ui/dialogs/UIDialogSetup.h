#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "ui/dialogs/DialogResult.h"

class UIDialogBasic;

/// A request for one dialog. A dialog that needs to be told more derives a `Setup` of its own from this.
struct UIDialogSetup {
    using DialogEvent = GameFeatureEventTypes::Ui::OnDialogEventArgs::DialogEvent;

    struct UiDialogButtonOptions {
        std::optional<std::string> textOverride;  ///< Without one the button keeps its template's text.
        Action<> additionalAction;                ///< Runs before the result is reported.
    };

    UIDialogSetup() = default;
    UIDialogSetup(const UIDialogSetup&) = default;
    UIDialogSetup(UIDialogSetup&&) = default;  // a queued request moves, with its actions, rather than copying
    UIDialogSetup& operator=(const UIDialogSetup&) = default;
    UIDialogSetup& operator=(UIDialogSetup&&) = default;
    virtual ~UIDialogSetup() = default;

    /// The template's name, for logs and crash reports.
    std::string Id() const;
    /// Tells the event bus what has become of this dialog.
    void Broadcast(DialogEvent event, const void* sender) const;
    void SetupButton(DialogResult result, Action<> additionalAction = {});
    void SetupButton(DialogResult result, std::string text, Action<> additionalAction = {});
    void DontLocalise(LocaliseFlags flags);
    bool Localises(LocaliseFlags flags) const { return (localiseFlags | flags) == localiseFlags; }

    std::string title;  ///< An empty title or body hides its label.
    std::string body;
    std::string resourceId;
    Ref<UIDialogBasic> dialogTemplate;  ///< Wins over `resourceId`.
    Action<DialogResult> action;        ///< Runs at the press, while the dialog is still on its way out.
    Action<Ref<UIDialogBasic>> onShowTransitionComplete;
    Action<Ref<UIDialogBasic>> onHideTransitionComplete;
    LocaliseFlags localiseFlags = LocaliseFlags::ALL;
    bool showTopBar = false;
    bool showAllButtons = false;
    std::map<DialogResult, UiDialogButtonOptions> buttons;
};
