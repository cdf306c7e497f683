/*
 * Reports the device's model to analytics when it starts, if that feature is present, and quits
 * the game when its button is pressed.
 */
#include "game/ui/UIFluidNotSupported.h"

#include "framework/host/GameOrvex.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "services/analytics/AnalyticsFeature.h"

REGISTER_TYPE(UIFluidNotSupported);

void UIFluidNotSupported::Describe(Fields& fields) {
    Component::Describe(fields);
    // The handler is exposed to the template under this string, so the two names have to stay in
    // step.
    fields.Callable("OnQuitButton", this, &UIFluidNotSupported::OnQuitButton);
}

void UIFluidNotSupported::OnStart() {
    // Told once, the first time the notice comes up.
    if (AnalyticsFeature* analytics = GameOrvex::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostUnsupportedDevice(*analytics, Platform::Device().Model());
    }
}

void UIFluidNotSupported::OnQuitButton() { GameOrvex::InstanceOrvex()->Quit(); }
