/*
 * Exposes the tap handler by name and looks the games service up through GameOrvex both at
 * creation and at each tap, so no feature pointer is kept and a missing one is tolerated.
 */
#include "services/gameservices/UIGameServicesLauncher.h"

#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "services/gameservices/GameServicesFeature.h"

REGISTER_TYPE(UIGameServicesLauncher);

void UIGameServicesLauncher::Describe(Fields& fields) {
    fields.Callable("OnTapGameServices", this, &UIGameServicesLauncher::OnTapGameServices);
}

void UIGameServicesLauncher::OnCreated() {
    if (!GameOrvex::InstanceOrvex() || !GameOrvex::HasFeature<GameServicesFeature>()) Owner()->SetActive(false);
}

void UIGameServicesLauncher::OnTapGameServices() {
    if (auto* games = GameOrvex::GetFeature<GameServicesFeature>()) games->ShowNativeLeaderboardUI();
}
