#include "aquarium/collection/UICollectionPanel.h"

#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "leagues/ui/UILeaguePanel.h"
#include "leagues/ui/UiLeagueIcon.h"

REGISTER_TYPE(UICollectionPanel);

void UICollectionPanel::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("leaguePanel", m_leaguePanel);
    fields("leagueTabIcon", m_leagueTabIcon);
    fields.Callable("OnTapClose", this, &UICollectionPanel::OnTapClose);
}

void UICollectionPanel::Init() {
    UiScreenLegacy::Init();
    m_leaguePanel->Init();
}

void UICollectionPanel::ShowLeagues() {
    Show();
    UpdateLeagueIcon();
    m_leaguePanel->Show();
}

void UICollectionPanel::HideLeagues() {
    m_leaguePanel->Hide();
    Hide();
}

bool UICollectionPanel::CanLeaveLeagues() const {
    return !m_leaguePanel->IsShowing() || (m_leaguePanel->IsInteractive() && !m_leaguePanel->IsShowingClaimButton());
}

void UICollectionPanel::UpdateLeagueIcon(std::optional<int> rank) {
    if (m_leagueTabIcon) m_leagueTabIcon->UpdateSprite(rank);
}

void UICollectionPanel::OnTapClose() {
    if (!CanLeaveLeagues()) return;
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    if (home) home->UIEndLeaguesMode();
}
