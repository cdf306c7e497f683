// The home's part in the leagues: the league page, the sign-up, and the dialogs of what keeps a player out.
#include "aquarium/Aquarium.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "economy/defines/AnalyticsDefines.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/manager/LeagueEvents.h"
#include "leagues/ui/UILeaguePanel.h"
#include "leagues/ui/UiDialogNameEntry.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "ui/audio/Sound.h"

namespace {

// The limit on the wait in SequenceAwaitLeagueLogin. It is tested before each frame's wait, so the
// real time can overrun it by part of a frame.
constexpr float LEAGUE_LOGIN_WAIT = 4;  ///< Seconds.

}  // namespace

// Null while there is no home UI or no collection panel, so a caller has to test the result, as
// ExitLeagues does.
Ref<UILeaguePanel> GameStateHome::LeaguePanel() const {
    const Ref<UICollectionPanel> collection = m_uiHome ? m_uiHome->CollectionPanel() : nullptr;
    return collection ? collection->LeaguePanel().As<UILeaguePanel>() : nullptr;
}

// Entering the state does not always open the page. An unregistered player gets the sign-up
// sequence, which itself asks for the LEAGUES state when it succeeds; a registered player who is
// not logged in gets nothing from here.
void GameStateHome::EnterLeagues(const std::string&) {
    // Noted before the checks below, so it holds even when the page does not open.
    m_lastCollectionViewed = HomeState::LEAGUES;
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (league && !league->HasRegistered()) {
        Game::Instance()->StartSequence(CoLeaguesSignup());
        return;
    }
    // This test has to come before SetFullScreenPageShown, or the tank would be put to rest behind
    // a page that never opens.
    if (!league || !league->IsLoggedIn()) return;
    // The page stands alone: the tank, its backdrop and its fish rest while it is up.
    SetFullScreenPageShown(true);
    if (!m_uiHome) return;
    m_uiHome->ToLeaguesMode();
    m_uiHome->DismissTopBar(true);
}

// Clears the full-screen flag whether or not EnterLeagues got as far as setting it, so leaving
// after an early return there ends in the same state.
void GameStateHome::ExitLeagues(const std::string&) {
    if (const Ref<UILeaguePanel> panel = LeaguePanel()) panel->Hide();
    SetFullScreenPageShown(false);
}

// The tap counts only in the NORMAL state and outside landscape mode. The checks then run from the
// broadest to the narrowest: feature on, app version, registration, sign-in.
void GameStateHome::EnterLeaguesFromBanner() {
    if (m_state.State() != HomeState::NORMAL || Game::Orientation().IsInLandscapeMode()) return;
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league || !league->IsEnabled()) return;
    const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr;
    // Tested ahead of registration, so an app that is too old gets the update dialog for
    // registered and new players alike.
    if (!league->HasCompatibleAppVersion()) {
        ShowLeagueUpdateDialog();
        if (piece) piece->SetBannerDisabled(false);
        return;
    }
    if (league->HasRegistered()) {
        // Has to be tested before IsLoggedIn: a player whose sign-in was refused may also count as
        // not logged in, and would then be told of a connection problem instead.
        if (league->HadAuthFailure()) {
            ShowLeagueAuthError();
        } else if (!league->IsLoggedIn()) {
            ShowLeagueOfflineDialog();
        } else {
            Sound::Play("uiButtonClick");
            UIToLeagues();
        }
        return;
    }
    if (league->HadAuthFailure()) {
        // The call is not waited for; the sign-up below starts in the same pass.
        if (auto* games = Game::GetFeature<GameServicesFeature>(); games && !games->IsLoggedIn()) games->Authenticate();
    }
    Game::Instance()->StartSequence(CoLeaguesSignup());
}

void GameStateHome::ShowLeagueUpdateDialog() {
    Game::Ui()->DialogManager().ShowDialogGeneric("GAME/EVENT_UPDATE_TITLE", "GAME/LEAGUE_UPDATE_REQUIRED",
                                                  {this,
                                                   [](DialogResult result) {
                                                       if (result == DialogResult::OK) {
                                                           NativeUtils::LinkToStore(&GameOrvex::GameSettings());
                                                       }
                                                   }},
                                                  "GAME/UPDATE", "GAME/CANCEL");
}

void GameStateHome::ShowLeagueAuthError() {
    Game::Ui()->DialogManager().ShowDialogGeneric("GAME/ERROR_LOGGING_IN_TITLE",
                                                  "GAME/LEAGUES_ERROR_AUTH_BODY_GPGS_NEW",
                                                  {this,
                                                   [](DialogResult result) {
                                                       if (result == DialogResult::OK)
                                                           LeagueManagerFeature::OpenLeagueSupportLink();
                                                   }},
                                                  "GAME/LEARN_MORE", "GAME/BACK");
}

void GameStateHome::ShowLeagueOfflineDialog() {
    Game::Ui()->DialogManager().ShowDialogOk("GAME/ERROR_LOGGING_IN_TITLE", "GAME/LEAGUES_ONLINE_ERROR");
}

void GameStateHome::ShowLeagueServerErrorDialog(const std::string& errorText) {
    // The error text comes in the player's language already; the title and the button are terms.
    Game::Ui()->DialogManager().ShowDialogGeneric("GAME/ERROR_LOGGING_IN_TITLE", errorText, {}, "GAME/OK", {}, {},
                                                  LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
}

// Polls once a frame and hands back no result: it ends on a sign-in, a failed sign-in, a lost
// connection, the feature going off or the time running out, so the caller must look at the league
// again. With frames of 0.25 s it gives up after 16 of them.
Sequence GameStateHome::SequenceAwaitLeagueLogin() {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league) co_return;
    // A registered player's sign-in is usually on its way at the start: its answer may hold a finished week.
    for (float waited = 0;
         waited < LEAGUE_LOGIN_WAIT && league->IsEnabled() && league->HasRegistered() && GameOrvex::IsOnline() &&
         !league->IsLoggedIn() && league->LoginStateCurrent() != LeagueManagerFeature::LoginState::LOGIN_FAILED;
         waited += Time::Delta()) {
        // The conditions are met before the first wait, so a player who is already logged in loses
        // no frame here.
        co_await NextFrame();
    }
}

// Reports through endsChain, which it only ever sets to true, so the caller must start it at
// false. It becomes true when the league page is opened for a finished week or when the sign-up
// leaves the player registered; in both cases the home is being taken elsewhere.
Sequence GameStateHome::SequenceUpdateLeague(std::shared_ptr<bool> endsChain) {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league) co_return;
    const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr;
    if (league->IsEnabledAndLoggedIn()) {
        if (!piece || !piece->IsInAquarium()) ResetAquarium();
        // A finished week goes first and returns, so the banner and the trophies are not brought
        // up to date in this run.
        if (league->Events().GetEventByType<EventLeagueReset>()) {
            // The clam remarks on the week gone by, and the league page shows it with its claim button.
            co_await SequenceClamLeagueRollover();
            UIToLeagues();
            *endsChain = true;
            co_return;
        }
        // Fetched anew because ResetAquarium above may have run since piece was read.
        if (const Ref<LeagueAquariumPiece> shown = m_aquarium->LeaguePiece()) {
            const LeagueSnapshot::Ptr table = league->GetCurrentLeagueState();
            shown->SetUpBannerInfo(&league->GetUserInfo(), table.get());
        }
        co_await SequenceUpdateLeagueDecos(league->GetUserInfo().RankBest());
        co_return;
    }
    if (league->IsEnabled()) {
        // The sign-up starts unasked only when all four hold: online, not registered, a retry
        // allowed, and the leagues onboarding point already triggered.
        if (GameOrvex::IsOnline() && !league->HasRegistered() && league->CanAutoRetryRegistration() &&
            Game::Onboarding().HasTriggered(OnboardingTriggers::LEAGUES)) {
            co_await CoLeaguesSignup();
            // CoLeaguesSignup returns nothing, so its outcome is read from the registration. After
            // a cancelled name dialog the player is still unregistered, and the flag stays as it
            // was.
            if (LeagueManagerFeature* after = Game::WeeklyLeague(); after && after->HasRegistered()) *endsChain = true;
        } else if (piece) {
            piece->SetBannerDisabled(false);
        }
        co_return;
    }
    // Reached only with the feature off. The answer to the dialog is ignored, so any reported
    // result acknowledges it.
    if (league->NeedsKillSwitchAck()) {
        ResetAquarium();
        Game::Ui()->DialogManager().ShowDialogOk("LEAGUE/KILL_TITLE", "LEAGUE/KILL_BODY",
                                                 {this, [](DialogResult) {
                                                      // The dialog answers later, so the feature is
                                                      // fetched and tested again instead of keeping the
                                                      // earlier pointer.
                                                      if (LeagueManagerFeature* l = Game::WeeklyLeague())
                                                          l->AcknowledgeKillSwitch();
                                                  }});
    }
}

Sequence GameStateHome::SequenceClamLeagueRollover() {
    m_state.SetIsInTransition(true);
    // With no clam dialog or no line to say, the chat is skipped, yet the transition flag is still
    // lowered below and the caller goes on to the page.
    if (const ClamDialogManager::DialogRandom* chat =
            m_clamDialog ? m_clamDialog->GetRandomLeagueRolloverDialog() : nullptr) {
        co_await SequenceClamChat(chat->lines);
    }
    m_state.SetIsInTransition(false);
}

// Runs in a fixed order: checks, camera to the banner, name dialog, wait for sign-in, trophies,
// league page. The caller gets no result and has to read the registration afterwards.
Sequence GameStateHome::CoLeaguesSignup() {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr;
    // Repeats checks that EnterLeaguesFromBanner makes in part, because EnterLeagues starts this
    // sequence without testing the connection or the version.
    if (!league || !GameOrvex::IsOnline() || !league->HasCompatibleAppVersion()) {
        if (piece) piece->SetBannerDisabled(false);
        co_return;
    }
    AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>();
    if (analytics) analytics->LogEvent(AnalyticsDefines::LEAGUE_SIGNUP_START);
    if (piece) {
        SetCameraTarget(piece->Owner()->Position2D(), true);
        co_await Game::Camera()->WaitForMoveToTarget();
    }
    // Shared between this sequence and the dialog's callback, which runs while the sequence is
    // suspended. It starts at false, so a dialog that never reports OK counts as a failed sign-up.
    auto success = std::make_shared<bool>(false);
    auto setup = std::make_shared<UiDialogNameEntry::Setup>();
    setup->title = "GAME/LEAGUE_NAME_TITLE";
    setup->resourceId = "dialogNameEntry";
    setup->firstEntry = true;
    setup->action = {this, [success](DialogResult result) { *success = result == DialogResult::OK; }};
    Game::Ui()->DialogManager().ShowDialog(setup);
    co_await WaitForDialogs();
    if (!*success) {
        if (analytics) analytics->LogEvent(AnalyticsDefines::LEAGUE_SIGNUP_FAIL);
        co_return;
    }
    // The name is taken; the sign-in that follows it brings the first table.
    co_await SequenceAwaitLeagueLogin();
    // The wait above may have ended without a sign-in; the steps from here run all the same, and
    // EnterLeagues makes its own login check.
    if (piece) {
        piece->Init();
        co_await Seconds(0.5f);
        if (LeagueManagerFeature* after = Game::WeeklyLeague())
            co_await piece->ShowNewTrophies(after->GetUserInfo().RankBest());
        co_await Seconds(0.5f);
    }
    SetHomeState(HomeState::LEAGUES);
    if (analytics) analytics->LogEvent(AnalyticsDefines::LEAGUE_SIGNUP_SUCCESS);
    m_state.SetIsInTransition(false);
}

// Compares the best rank with the one on display. With 3 displayed, a best of 2 is set at once
// without a show, 3 changes nothing, and 5 moves the camera to the piece and plays the new
// trophies.
Sequence GameStateHome::SequenceUpdateLeagueDecos(int bestRank) {
    const Ref<LeagueAquariumPiece> piece = m_aquarium ? m_aquarium->LeaguePiece() : nullptr;
    if (!piece) co_return;
    if (bestRank < piece->DisplayedRank()) {
        piece->SetupDiplayedRank(bestRank);
        co_return;
    }
    if (bestRank == piece->DisplayedRank()) co_return;
    m_state.SetIsInTransition(true);
    SetCameraTarget(piece->Owner()->Position2D(), true);
    co_await Game::Camera()->WaitForMoveToTarget();
    // The rank is read again after the camera move, so bestRank only chooses the path and the
    // trophies shown follow the current value.
    if (LeagueManagerFeature* league = Game::WeeklyLeague())
        co_await piece->ShowNewTrophies(league->GetUserInfo().RankBest());
    m_state.SetIsInTransition(false);
    m_aquarium->Save();
}
