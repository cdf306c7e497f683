#include "ui/screens/UIFluidNotSupported.h"

#include "framework/host/GameOrvex.h"

REGISTER_TYPE(UIFluidNotSupported);

void UIFluidNotSupported::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Callable("OnQuitButton", this, &UIFluidNotSupported::OnQuitButton);
}

// PENDING: post AnalyticsExtensions::PostUnsupportedDevice when created; and this screen's template.

void UIFluidNotSupported::OnQuitButton() { GameOrvex::InstanceOrvex()->Quit(); }
