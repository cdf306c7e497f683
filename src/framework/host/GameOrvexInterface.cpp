#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"

void GameOrvex::SetupUI(Ref<::OrvexUI> ui) {
    m_ui = ui;
    ui->Init();
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::UI::OnUIReady, ui.Get());
}
