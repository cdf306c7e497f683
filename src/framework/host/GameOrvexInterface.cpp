/*
 * Keeps the game's UI root, has the toolkit start it, then tells the features.
 */
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"

void GameOrvex::SetupUI(Ref<::OrvexUI> ui) {
    m_ui = ui;
    Toolkit().InitUI(*ui);
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::UI::OnUIReady, ui.Get());
}
