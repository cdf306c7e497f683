// The home's part in the leagues: the league page, the sign-up, and the dialogs of what keeps a player out.
#include "aquarium/Aquarium.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UILeaguePanel.h"
#include "leagues/ui/UiDialogNameEntry.h"
#include "ui/UI.h"

namespace {

constexpr float LEAGUE_LOGIN_WAIT = 4;  ///< Seconds.

}  // namespace

Ref<UILeaguePanel> GameStateHome::LeaguePanel() const {
    const Ref<UICollectionPanel> collection = m_uiHome ? m_uiHome->CollectionPanel() : nullptr;
    return collection ? collection->LeaguePanel().As<UILeaguePanel>() : nullptr;
}

void GameStateHome::EnterLeagues(const std::string&) {
    if (!m_uiHome) return;
    m_uiHome->ToLeaguesMode();
    if (const Ref<UICollectionPanel> collection = m_uiHome->CollectionPanel()) {
        collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::LEAGUES);
    }
    m_lastCollectionViewed = HomeState::LEAGUES;
}

void GameStateHome::ExitLeagues(const std::string&) {
    if (const Ref<UILeaguePanel> panel = LeaguePanel()) panel->Hide();
}

void GameStateHome::OnLeagueBannerTapped() {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league || !league->IsEnabled()) return;
    if (!league->HasCompatibleAppVersion()) return ShowLeagueUpdateDialog();
    if (!GameOrvex::IsOnline()) return ShowLeagueOfflineDialog();
    if (!league->HasRegistered()) return StartLeagueSignUp();
    if (league->IsLoggedIn()) return UIToLeagues();
    if (league->HadAuthFailure()) return ShowLeagueAuthError();
    league->CheckLoginState();
}

void GameStateHome::StartLeagueSignUp() {
    auto setup = std::make_shared<UiDialogNameEntry::Setup>();
    setup->title = "GAME/LEAGUE_NAME_TITLE";
    setup->resourceId = "dialogNameEntry";
    setup->firstEntry = true;
    setup->action = {this, [this](DialogResult) {
                         LeagueManagerFeature* league = Game::WeeklyLeague();
                         if (league && league->IsLoggedIn()) Game::Instance()->StartSequence(CoOpenLeaguesWhenHome());
                     }};
    Game::Ui()->DialogManager().ShowDialog(setup);
}

Sequence GameStateHome::CoOpenLeaguesWhenHome() {
    // A sign-up during the entry waits for the home to settle before the league page opens.
    while (m_state.State() != HomeState::NORMAL || IsInTransition()) co_await NextFrame();
    UIToLeagues();
}

void GameStateHome::ShowLeagueUpdateDialog() {
    Game::Ui()->DialogManager().ShowDialogOk("GAME/ERROR_LOGGING_IN_TITLE", "GAME/LEAGUE_UPDATE_REQUIRED");
}

void GameStateHome::ShowLeagueAuthError() {
    Game::Ui()->DialogManager().ShowDialogGeneric(
        "GAME/ERROR_LOGGING_IN_TITLE", "GAME/LEAGUES_ERROR_AUTH_BODY_GPGS_NEW", {this, [](DialogResult result) {
            if (result == DialogResult::NO) LeagueManagerFeature::OpenLeagueSupportLink();
        }},
        "GAME/OK", "GAME/LEARN_MORE");
}

void GameStateHome::ShowLeagueOfflineDialog() {
    Game::Ui()->DialogManager().ShowDialogOk("GAME/ERROR_LOGGING_IN_TITLE", "GAME/LEAGUES_ONLINE_ERROR");
}

void GameStateHome::ShowLeagueServerErrorDialog(const std::string& errorText) {
    Game::Ui()->DialogManager().ShowDialogOk("GAME/ERROR_LOGGING_IN_TITLE", errorText, {}, LocaliseFlags::TITLE);
}

Sequence GameStateHome::SequenceLeagueEntry() {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league) co_return;
    // A registered player's sign-in is usually on its way at the start: its answer may hold a finished week.
    for (float waited = 0; waited < LEAGUE_LOGIN_WAIT && league->IsEnabled() && league->HasRegistered() &&
                           GameOrvex::IsOnline() && !league->IsLoggedIn() &&
                           league->LoginStateCurrent() != LeagueManagerFeature::LoginState::LOGIN_FAILED;
         waited += Time::Delta()) {
        co_await NextFrame();
    }
    if (league->IsEnabledAndLoggedIn()) {
        if (league->Events().GetEventByType<EventLeagueReset>()) {
            // The league page shows the finished week and its claim button.
            UIToLeagues();
            co_return;
        }
        if (const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr) {
            const LeagueSnapshot::Ptr table = league->GetCurrentLeagueState();
            piece->SetUpBannerInfo(&league->GetUserInfo(), table.get());
            co_await piece->ShowNewTrophies(league->GetUserInfo().RankBest());
        }
        co_return;
    }
    if (const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr) piece->SetBannerDisabled(false);
    if (league->IsEnabled() && GameOrvex::IsOnline() && !league->HasRegistered() && league->CanAutoRetryRegistration() &&
        league->HasCompatibleAppVersion() && Game::Onboarding().HasTriggered("leagues")) {
        StartLeagueSignUp();
        co_await NextFrame();
        while (Game::Ui()->DialogManager().IsDialogUp()) co_await NextFrame();
        co_return;
    }
    if (!league->IsEnabled() && league->NeedsKillSwitchAck()) {
        Game::Ui()->DialogManager().ShowDialogOk("LEAGUE/KILL_TITLE", "LEAGUE/KILL_BODY",
                                                 {this, [](DialogResult) {
                                                     if (LeagueManagerFeature* l = Game::WeeklyLeague()) l->AcknowledgeKillSwitch();
                                                 }});
    }
}
