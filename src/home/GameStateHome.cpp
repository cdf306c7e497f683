/*
 * Runs the home as a small state machine inside the game's own. OnEnter picks the first home state
 * from the game state that came before, and the functions registered in SetUpStateFunctions start
 * the sequences that play each state out. Input, minigame, offer and feature events come in
 * through handlers that OnEnter adds and OnExit takes off; clam and prize updates may restart free
 * play through ResetNormalState. The sequences run on the game instance and not on this object, so
 * a kept handle is what stops one. Init must run before OnEnter, which uses the aquarium,
 * background and fish control made there.
 */
#include "home/GameStateHome.h"

#include <array>
#include <stdexcept>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/PathDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/input/InputControl.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/ICameraTrackable.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/fish/FishMovementControl.h"
#include "home/fish/FishSetFormation.h"
#include "home/ui/UIAwardPanel.h"
#include "home/ui/UIHome.h"
#include "level/entities/LevelEntPickup.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/gameservices/GameServicesFeature.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/fluid/Fluid.h"

REGISTER_TYPE(GameStateHome);

// Shared by the whole class and empty until Init fills it, so code that reaches it from elsewhere
// must run after the home's Init.
Ref<AquariumBackground> GameStateHome::s_aquariumBackground;

namespace {
using L = Layers::LayerIds;

// Game states from which the home comes back without an arrival from a run or the splash. OnEnter
// throws on a previous state that is neither here nor in its other branches, so a new screen that
// leads back home must be added to one of them.
bool IsMenuState(const std::string& id) {
    return id == "OPTIONS" || id == "GIFTINGPANELINFO" || id == "GIFTINGPANEL" || id == "CREDITS" || id == "SHOP" ||
           id == "EVENTCALENDAR";
}
}  // namespace

// The edit mask is the normal one without LeagueButton, Terrain and TerrainClick; the pearl and
// minigame masks hold one layer each.
GameStateHome::GameStateHome()
    : m_cameraTarget(std::make_unique<CameraTarget>()),
      m_tappableCollisionMaskNormal{L::Pickup, L::LeagueButton, L::Decoration, L::Player, L::Terrain, L::TerrainClick},
      m_tappableCollisionMaskEdit{L::Pickup, L::Decoration, L::Player},
      m_tappableCollisionMaskPearl{L::Terrain},
      m_tappableCollisionMaskMinigame{L::Minigame} {}

GameStateHome::~GameStateHome() {
    // Sequences on the game root outlive the state's asset, so they are stopped with it.
    StopRoutine(m_firstEntryRoutine);
    StopRoutine(m_entryRoutine);
}

// The fish formation is required because Init instantiates it without a check. The monkey, the
// nimbrel and the clam dialog may be missing, and Init tests each before using it.
void GameStateHome::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_editFluidParams", m_editFluidParams);
    fields("m_emptyTapParticle", m_emptyTapParticle);
    fields.Required("m_fishFormationTemplate", m_fishFormationTemplate);
    fields("m_monkeyTemplate", m_monkeyTemplate);
    fields("m_nimbrelTemplate", m_nimbrelTemplate);
    fields("m_clamDialog", m_clamDialog);
}

void GameStateHome::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_fishControl = std::make_unique<FishMovementControl>(*this);
    m_fishControl->Init();
    m_postAwardNavigation = PostAwardNavigationType::NONE;
    SetUpStateFunctions();
    // The cast gives null when the state's screen is not a UIHome, which is why uses of m_uiHome
    // are guarded throughout.
    m_uiHome = Ref<UIHome>(dynamic_cast<UIHome*>(m_ui.Get()));
    m_fishCollisionMask = 0;
    // The aquarium is made once and starts put away: the home's entry brings it out.
    m_aquarium = Instantiate(Resources::Require<Aquarium>("aquarium"));
    m_aquarium->Init();
    m_aquarium->OnExit();
    // The scenery behind the tank is shared by every screen that shows the aquarium, and the visitors drift in it.
    s_aquariumBackground = Instantiate(Resources::Require<AquariumBackground>(PathDefines::AQUARIUM_BACKGROUND));
    // Each visitor is optional and is made under the background's object, so the background must
    // exist by now. Without a template the reference stays empty, and OnExit tests for that.
    if (m_monkeyTemplate) {
        m_monkey = Instantiate(m_monkeyTemplate, s_aquariumBackground->Owner());
        m_monkey->Init();
    }
    if (m_nimbrelTemplate) {
        m_nimbrel = Instantiate(m_nimbrelTemplate, s_aquariumBackground->Owner());
        m_nimbrel->Init();
    }
    if (m_uiHome) m_uiHome->Init(*this);
    if (m_clamDialog) m_clamDialog->Init();
    m_decoGrabOffset = {0, 0};
    // The offset shrinks as the screen grows in real size: 2400 pixels at 400 dpi are 6 inches,
    // which gives 2 / 6, about 0.33. Below one inch the clamp holds it at 2. Where the dpi is not
    // known and reads 0, the offset stays at zero, which also avoids the division.
    if (const float dpi = Screen::Dpi(); dpi > 0) {
        const float inches = static_cast<float>(Screen::Height()) / dpi;
        m_decoGrabOffset.y = inches > 0 ? std::clamp(2.0f / inches, 0.0f, 2.0f) : 0.0f;
    }
    m_fishFormation = Instantiate(m_fishFormationTemplate);
    m_fishFormation->Init();
    // Both marks start two minutes in the past. Unless something else moves the offer mark, the
    // five-minute test in OnReturnToApp can first pass three minutes from now.
    const DateTime now = GameOrvex::TimeManager().NowSystem();
    m_lastAdvertOfferTime = now - TimeSpan::FromMinutes(2);
    m_lastAdvertGoOnlineTime = now - TimeSpan::FromMinutes(2);
    // Registered once for the life of the state. OnEnter and OnExit switch the handler on and off
    // instead of adding and removing this call, so coming home again does not register it twice.
    OnSecondHandler().RegisterOnSecondDistributed(Action<>(this, &GameStateHome::PeriodicUpdate));
    DressAquariumOnInit();
    if (const Ref<MissionManager> missions = Game::Missions()) missions->MarkFirstMaxShowUnseen();
}

// Ties the names of home states to the methods that run on entering and leaving them. A new state
// needs its line here, or switching to it runs nothing of its own. NONE and LOST_FOCUS have no
// functions on purpose of use: going to them only leaves the state before, with its exit function
// if it has one.
void GameStateHome::SetUpStateFunctions() {
    using T = FunctionalFSM::Transition;
    m_state.SetEnterFunc(HomeState::NORMAL, T(this, &GameStateHome::EnterNormal));
    m_state.SetExitFunc(HomeState::NORMAL, T(this, &GameStateHome::ExitNormal));
    m_state.SetEnterFunc(HomeState::EDIT, T(this, &GameStateHome::EnterEdit));
    m_state.SetExitFunc(HomeState::EDIT, T(this, &GameStateHome::ExitEdit));
    m_state.SetEnterFunc(HomeState::ENTRY_SEQUENCE, T(this, &GameStateHome::EnterEntrySequence));
    m_state.SetEnterFunc(HomeState::ENTRY_SEQUENCE_SPLASH, T(this, &GameStateHome::EnterEntrySequenceSplash));
    m_state.SetEnterFunc(HomeState::FISH_SELECT, T(this, &GameStateHome::EnterFishSelect));
    m_state.SetExitFunc(HomeState::FISH_SELECT, T(this, &GameStateHome::ExitFishSelect));
    m_state.SetEnterFunc(HomeState::STARTING_NORMALGAME, T(this, &GameStateHome::EnterStartingNormalGame));
    m_state.SetEnterFunc(HomeState::MINIGAME, T(this, &GameStateHome::EnterMinigame));
    m_state.SetEnterFunc(HomeState::CLAM_READY, T(this, &GameStateHome::EnterClamReady));
    m_state.SetEnterFunc(HomeState::CLAM_OPENING, T(this, &GameStateHome::EnterClamOpen));
    m_state.SetEnterFunc(HomeState::PRIZEMACHINE, T(this, &GameStateHome::EnterPrize));
    m_state.SetEnterFunc(HomeState::HERMEE_READYFORGIFT, T(this, &GameStateHome::EnterHermeeReadyForGift));
    m_state.SetEnterFunc(HomeState::HERMEE_INTRODUCTION, T(this, &GameStateHome::EnterHermeeReadyForIntroduction));
    m_state.SetEnterFunc(HomeState::HERMEE_READYFORKICKBACK, T(this, &GameStateHome::EnterHermeeReadyForKickback));
    m_state.SetEnterFunc(HomeState::HERMEE_READYFORTHANKYOU, T(this, &GameStateHome::EnterHermeeReadyForThankYou));
    m_state.SetEnterFunc(HomeState::PRIZEMACHINE_OPEN, T(this, &GameStateHome::EnterPrizeOpen));
    m_state.SetEnterFunc(HomeState::PRIZEMACHINE_LAUNCH, T(this, &GameStateHome::EnterPrizeMachineLaunch));
    m_state.SetEnterFunc(HomeState::EVOLVE, T(this, &GameStateHome::EnterEvolve));
    m_state.SetEnterFunc(HomeState::LEAGUES, T(this, &GameStateHome::EnterLeagues));
    m_state.SetExitFunc(HomeState::LEAGUES, T(this, &GameStateHome::ExitLeagues));
    m_state.SetEnterFunc(HomeState::EVENT_MACHINE, T(this, &GameStateHome::EnterEventMachine));
    m_state.SetEnterFunc(HomeState::EVENT_MACHINE_LAUNCH, T(this, &GameStateHome::EnterEventMachineLaunch));
    m_state.SetEnterFunc(HomeState::CLEAR_BLOCKER, T(this, &GameStateHome::EnterClearBlocker));
    m_state.SetExitFunc(HomeState::CLEAR_BLOCKER, T(this, &GameStateHome::ExitClearBlocker));
    m_state.SetEnterFunc(HomeState::PROFILE, T(this, &GameStateHome::EnterProfile));
    m_state.SetExitFunc(HomeState::PROFILE, T(this, &GameStateHome::ExitProfile));
    m_state.SetEnterFunc(HomeState::ACHIEVEMENT, T(this, &GameStateHome::EnterAchievement));
    m_state.SetExitFunc(HomeState::ACHIEVEMENT, T(this, &GameStateHome::ExitAchievement));
}

void GameStateHome::SetHomeState(const std::string& homeState) { m_state.SetState(homeState); }

// Asks about the current state, and also counts the states that leave the tank in view: fish
// select, edit and evolve. IsFullScreenCollection takes a name instead, so it can be asked about a
// state that is not the current one.
bool GameStateHome::IsInCollection() const {
    const std::string& s = m_state.State();
    return s == HomeState::FISH_SELECT || s == HomeState::EDIT || s == HomeState::LEAGUES ||
           s == HomeState::ACHIEVEMENT || s == HomeState::PROFILE || s == HomeState::EVOLVE;
}

bool GameStateHome::IsFullScreenCollection(const std::string& homeState) {
    return homeState == HomeState::LEAGUES || homeState == HomeState::ACHIEVEMENT || homeState == HomeState::PROFILE;
}

// Works in a fixed order: handlers first, then offers, volcanoes, water and scenery, and the
// choice of the home state near the end, because the enter function of that state at once starts
// sequences that use what was set up before it.
void GameStateHome::OnEnter() {
    GameStateBase::OnEnter();
    m_lastVelocityChangeTime = Time::Now();
    m_allowLandscapeAtFrameEnd = false;
    // Drops the state left from the last visit before any handler is added. An update that arrives
    // during the setup then finds neither NORMAL nor PRIZEMACHINE, and does not restart free play
    // too early.
    m_state.SetState(HomeState::NONE);

    InputControl& input = Game::InputControl();
    input.OnTapped += Action<Vec2>(this, &GameStateHome::InputOnTapped);
    input.OnDragged += Action<Vec2, Vec2>(this, &GameStateHome::InputOnDragged);
    input.OnDown += Action<Vec2>(this, &GameStateHome::InputOnDown);
    input.OnUp += Action<Vec2>(this, &GameStateHome::InputOnUp);
    // As with the input above, each handler added in this method has its match in OnExit. One
    // added without a match would stay on after the home is left and be added again at the next
    // visit.
    if (const Ref<MinigameManager> minigames = Game::MinigameManager()) {
        minigames->OnBegin += Action<Minigame&>(this, &GameStateHome::OnMinigameBegin);
        minigames->OnEnd += Action<Minigame&>(this, &GameStateHome::OnMinigameEnd);
    }

    Game::TriggerCloudSavePoint();
    // Gravity is set for the whole physics world and OnExit does not put it back, so a state that
    // needs another value must set its own on entry.
    Physics::SetGravity({0, -5});
    m_selected = nullptr;
    if (const Ref<OfferManager> offers = Game::Offers()) {
        offers->OnClamUpdated += Action<OfferManager::Clam&>(this, &GameStateHome::OnClamUpdated);
        offers->OnPrizesUpdated += Action<OfferManager::Prizes&>(this, &GameStateHome::OnPrizesUpdated);
    }
    OnSecondHandler().SetActive(true, GameOrvex::TimeManager().Now());
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActiveChanged,
                                                     {this, &GameStateHome::OnLiveEventActivateChanged});
    Game::FeatureManager().ListenForGameFeatureEvent("OnClamChallengeStarted",
                                                     {this, &GameStateHome::OnClamChallengeStarted});
    Game::FeatureManager().ListenForGameFeatureEvent("OnClamChallengeComplete",
                                                     {this, &GameStateHome::OnClamChallengeComplete});
    // A challenge may have begun while the home was not listening for OnClamChallengeStarted, so a
    // running one is asked for here and its set piece shown.
    if (const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
        challenges && challenges->HasActiveClamChallange()) {
        ShowClamChallengeSetPiece();
    }
    if (Game::Ui()) {
        Game::Ui()->DialogManager().RegisterOnDialogStateChange(
            Action<DialogStateChange>(this, &GameStateHome::OnDialogsStateChange));
    }
    // The home hears no OnPrizesUpdated while it is away, so both volcanoes are brought up to date
    // by hand. Either may be absent.
    if (const Ref<::Volcano> volcano = PrizeVolcano()) volcano->UpdatePrizes();
    if (const Ref<::Volcano> volcano = m_aquarium->EventVolcano()) volcano->UpdatePrizes();
    m_haltingPrizeLaunch = true;

    // The fluid belongs to the game and keeps what the last state set on it, so each of these
    // settings is put back on every entry. The hold on the water goes on again below when kept
    // water is poured or a first run comes home.
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        fluid->SetTopColor(Color(0, 0, 0, 0.5f), 0);
        fluid->SetLetterbox(false);
        // The home's eddies keep their places in the view.
        fluid->HoldWaterInView(false);
        fluid->SetStirrersStayInTheClimb(false);
        fluid->CarryInkAsUpright(false);
    }
    if (const Ref<::Volcano> volcano = PrizeVolcano()) volcano->StopSimmer();
    s_aquariumBackground->Show();
    if (m_ui) m_ui->Show();
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->SetInkGradient(m_aquarium->FishInk(), 0, 2.0f, true);
    m_fishControl->InitPlaceholders(m_aquarium);

    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // More than 2 means the third fish is owned. The second test keeps the point from being
    // acknowledged again on later visits.
    if (Game::Inventory()->GetNumOwnedInClass(InventoryPelluna::ITEM_CLASS_FISH) > 2 &&
        !onboarding.HasTriggered(OnboardingTriggers::THREE_FISH_EARNED)) {
        onboarding.AcknowledgePoint(OnboardingTriggers::THREE_FISH_EARNED);
    }

    // Chooses how the home opens. After a run, its results or a prize the entry sequence plays,
    // and after the splash the splash's own. Back from a menu such as SHOP the home goes straight
    // to NORMAL, unless rewards are waiting: then it plays the entry sequence for them.
    const std::string prev = m_parent->PrevStateID();
    // Ends up true after the splash, and after a run or its results while the PRESS_GO lesson is
    // still due. It stays false after a prize or a menu.
    bool showPadding = false;
    if (prev == "IN_GAME" || prev == "RESULTS" || prev == "PRIZE") {
        // The tank's water comes back as the fish left it, in the skin's colours of the hour; the water that the
        // home's eddies lay afresh into a cleared tank stands for seconds as a field of alike daubs, with bare water
        // under a wide window's floor.
        const Ref<::Fluid> fluid = Game::Fluid();
        // False both when there is no fluid and when there was no kept water to pour.
        const bool kept = fluid && fluid->PourKeptWater();
        // The first run has no tank's water to come back to, and comes straight home under its white: the run's own
        // water stays in the view, to come down to the tank with it (`SequenceFirstEntry`), rather than a cleared
        // grid that the long way down shows as bare dark water with a few daubs.
        const bool firstEntry = prev == "IN_GAME" && onboarding.ShouldTrigger(OnboardingTriggers::PRESS_GO);
        SetAquriumFluid(m_currentSkin, 0, kept || firstEntry);
        // It comes with the view as the camera comes down to the tank (`SequenceEntry`): left where it was poured,
        // it went up out of sight, and the water under it came in bare over the grid's lower end.
        if (fluid && (kept || firstEntry)) fluid->HoldWaterInView(true);
        showPadding = prev != "PRIZE" && onboarding.ShouldTrigger(OnboardingTriggers::PRESS_GO);
        m_state.SetState(HomeState::ENTRY_SEQUENCE);
    } else if (prev == "SPLASH") {
        showPadding = true;
        m_state.SetState(HomeState::ENTRY_SEQUENCE_SPLASH);
    } else if (IsMenuState(prev)) {
        // The aquarium is brought out here because EnterNormal does not do it; the two entry
        // states do so in their own enter functions.
        m_aquarium->OnEnter();
        m_fishControl->EnterFromMenu();
        m_state.SetState(HasRewards() ? HomeState::ENTRY_SEQUENCE : HomeState::NORMAL);
    } else {
        throw std::runtime_error("Invalid State Transition");
    }
    if (m_uiHome) m_uiHome->SetupGoButton(false, false);
    s_aquariumBackground->ShowBackgroundPadding(showPadding);
    SubmitEntryScores();
}

// Runs on each entry and sends the bests and totals again whether or not they changed. Without the
// games feature or a login it returns before the challenge flag is touched, so an issued challenge
// waits for a later entry.
void GameStateHome::SubmitEntryScores() {
    auto* games = Game::GetFeature<GameServicesFeature>();
    if (!games || !games->IsLoggedIn()) return;
    StatsFeature& stats = Game::Stats();
    games->SubmitScore(static_cast<int64_t>(stats.GetStatPersistent(StatDefines::BEST_SCORE)), "scorenormal");
    games->SubmitScore(Game::Inventory()->GetNumOwnedPelluna(), "totalfish");
    games->SubmitScore(Game::Inventory()->GetTotalOwnedTier3Plants(), "tierThreePlants");
    games->SubmitScore(static_cast<int64_t>(stats.GetStatPersistent(StatDefines::BEST_COMBO)), "bestCombo");
    // The left name is the id that MinigameManager keeps the best score under, the right one the
    // board it goes to. They are often quite different words, so neither can be worked out from
    // the other.
    for (const auto& [minigame, board] :
         {std::pair{"Stack", "stackScore"}, std::pair{"KnifeBall", "knifeScore"},
          std::pair{"HackySack", "jugglipopScore"}, std::pair{"Memory", "memorillScore"},
          std::pair{"FoodDrop", "nommigobScore"}}) {
        SubmitMinigameScore(*games, minigame, board);
    }
    // The statistic serves as a flag: above zero means a challenge was issued. It is set to 0 as
    // the score is sent, so the next entry does not send a score for the same challenge.
    if (stats.GetStatPersistent(StatDefines::CHALLENGE_ISSUED_SCORE) > 0) {
        stats.SetStat(StatDefines::CHALLENGE_ISSUED_SCORE, 0, true);
        const int score = Game::State() ? Game::State()->Score() : 0;
        Logging::LogIfDebug("GameStateHome: submitting score {} to scoreChallenge", score);
        games->SubmitScore(score, "scoreChallenge");
    }
}

void GameStateHome::SubmitMinigameScore(GameServicesFeature& games, const std::string& minigameId,
                                        const std::string& leaderboardId) {
    const int best = MinigameManager::GetBestScore(minigameId);
    Logging::LogIfDebug("GameStateHome: submitting {} best {} to {}", minigameId, best, leaderboardId);
    games.SubmitScore(best, leaderboardId);
}

void GameStateHome::OnFirstLogin() {
    auto* games = Game::GetFeature<GameServicesFeature>();
    if (!games) return;
    const bool signedIn = games->IsLoggedIn();
    Log::Info("GameStateHome: OnFirstLogin, is first logged in {}", signedIn);
    if (!signedIn) return;
    Log::Info("GameStateHome : Showing native leaderboard after logging in first time");
    games->ShowNativeLeaderboardUI();
}

// Must be called while the minigame is still the manager's current one, since both its id and its
// score are read from there. With no current game, no feature or no login nothing is sent and no
// statistic is cleared.
void GameStateHome::SubmitLeaderboardScores() {
    auto* games = Game::GetFeature<GameServicesFeature>();
    const Ref<MinigameManager> minigames = Game::MinigameManager();
    const Ref<Minigame> current = minigames ? minigames->CurrentGame() : nullptr;
    if (!games || !games->IsLoggedIn() || !current) return;
    // Each challenge statistic with its board; only the pair of the minigame just played is sent and cleared.
    static constexpr std::array<std::array<const char*, 3>, 5> CHALLENGES{{
        {"Stack", StatDefines::CHALLENGE_ISSUED_STACCALOT, "staccalotScoreChallenges"},
        {"HackySack", StatDefines::CHALLENGE_ISSUED_JUGGLIPOP, "jugglipopScoreChallenges"},
        {"Memory", StatDefines::CHALLENGE_ISSUED_MEMORILL, "memorillScoreChallenges"},
        {"KnifeBall", StatDefines::CHALLENGE_ISSUED_SPIDARTTO, "spidattoScoreChallenges"},
        {"FoodDrop", StatDefines::CHALLENGE_ISSUED_NOMMIGOB, "nommigobScoreChallenges"},
    }};
    StatsFeature& stats = Game::Stats();
    for (const auto& [minigame, stat, board] : CHALLENGES) {
        // With HackySack current, its statistic at 1 and a score of 42, the 42 goes to
        // jugglipopScoreChallenges and that statistic becomes 0. A challenge issued for Memory
        // keeps its statistic until Memory is played.
        if (current->ID() != minigame || stats.GetStatPersistent(stat) <= 0) continue;
        stats.SetStat(stat, 0, true);
        Logging::LogIfDebug("GameStateHome: submitting challenge score {} to {}", current->Score(), board);
        games->SubmitScore(current->Score(), board);
    }
}

void GameStateHome::OnClamUpdated(OfferManager::Clam& clam) {
    // A lesson that sends the player to a button is followed before the clam calls over it, putting the button away:
    // the ready clam then waits for the player's next return to free play, as the post and the quests do.
    const Ref<UI> ui = Game::Ui();
    if (!m_onboardingPoint.empty() || (ui && ui->ShowingHint())) return;
    // An update that fails any of these tests is let go, not queued. The lesson test matters too:
    // until the prize screen has been taught, a ready clam does not break into free play.
    if (m_state.State() == HomeState::NORMAL && clam.IsReadyToOpen() && !IsInTransition() &&
        Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN)) {
        ResetNormalState();
    }
}

// In other states nothing restarts. That covers the machine's launch and opening, during which
// CanPrizesRollover also says no.
void GameStateHome::OnPrizesUpdated(OfferManager::Prizes&) {
    const std::string& state = m_state.State();
    if (state == HomeState::NORMAL || state == HomeState::PRIZEMACHINE) ResetNormalState();
}

// Takes off what OnEnter put on. Each removal builds a new Action, so it must name the same object
// and method as the one that was added. The aquarium, visitors and fish are only put away, not
// destroyed, and the next entry uses them again.
void GameStateHome::OnExit() {
    GameStateBase::OnExit();
    InputControl& input = Game::InputControl();
    input.OnTapped -= Action<Vec2>(this, &GameStateHome::InputOnTapped);
    input.OnDragged -= Action<Vec2, Vec2>(this, &GameStateHome::InputOnDragged);
    input.OnDown -= Action<Vec2>(this, &GameStateHome::InputOnDown);
    input.OnUp -= Action<Vec2>(this, &GameStateHome::InputOnUp);
    Game::FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActiveChanged,
                                                            {this, &GameStateHome::OnLiveEventActivateChanged});
    if (const Ref<MinigameManager> minigames = Game::MinigameManager()) {
        minigames->OnBegin -= Action<Minigame&>(this, &GameStateHome::OnMinigameBegin);
        minigames->OnEnd -= Action<Minigame&>(this, &GameStateHome::OnMinigameEnd);
    }
    if (Game::Ui()) {
        Game::Ui()->DialogManager().UnregisterOnDialogStateChange(
            Action<DialogStateChange>(this, &GameStateHome::OnDialogsStateChange));
    }
    if (const Ref<OfferManager> offers = Game::Offers()) {
        offers->OnClamUpdated -= Action<OfferManager::Clam&>(this, &GameStateHome::OnClamUpdated);
        offers->OnPrizesUpdated -= Action<OfferManager::Prizes&>(this, &GameStateHome::OnPrizesUpdated);
    }
    Game::FeatureManager().StopListeningForGameFeatureEvent("OnClamChallengeStarted",
                                                            {this, &GameStateHome::OnClamChallengeStarted});
    Game::FeatureManager().StopListeningForGameFeatureEvent("OnClamChallengeComplete",
                                                            {this, &GameStateHome::OnClamChallengeComplete});
    OnSecondHandler().SetActive(false, GameOrvex::TimeManager().Now());
    if (m_ui) m_ui->Hide();
    m_aquarium->OnExit();
    if (m_monkey) m_monkey->Hide();
    if (m_nimbrel) m_nimbrel->Hide();
    m_fishControl->OnExit(m_selected);
    Game::Orientation().UpdateLandscapeAllowed(false);
}

// Called when something opens over the home while the home stays entered: the handlers remain on,
// unlike in OnExit.
void GameStateHome::OnLoseFocus() {
    // The screen stays: an overlay sits over the home's top bar.
    StopRoutine(m_delayedHide);
    // The tank and the fish go half a second later, so they are still there while the overlay
    // comes in. The stop above keeps an earlier wait from hiding them sooner than this one would.
    m_delayedHide = Game::Instance()->StartSequence(CoDelayedHide());
    if (m_uiHome) m_uiHome->DismissLowerPanel();
    // OnGainFocus asks for the state before this one to learn whether free play was interrupted,
    // so no other home state may be set in between. Leaving NORMAL here also runs ExitNormal,
    // which hides its panels.
    m_state.SetState(HomeState::LOST_FOCUS);
    Game::Orientation().UpdateLandscapeAllowed(false);
}

Sequence GameStateHome::CoDelayedHide() {
    co_await Seconds(0.5f);
    if (m_aquarium) m_aquarium->Owner()->SetActive(false);
    m_fishControl->SetActive(false);
}

// Stops the delayed hide first. If the focus comes back within the half second, the hide would
// otherwise still run and put away the tank that is brought out here.
void GameStateHome::OnGainFocus() {
    StopRoutine(m_delayedHide);
    m_fishControl->SetActive(true);
    if (m_aquarium) m_aquarium->Owner()->SetActive(true);
    // A request to reload, left as a statistic and set back to 0 once served. It is served after
    // the aquarium's object is active again.
    if (Game::Stats().GetStatPersistent("forceAquariumReload") >= 1) {
        ResetAquarium();
        Game::Stats().SetStat("forceAquariumReload", 0, true);
    }
    if (m_uiHome) m_uiHome->ShowTopBar();
    // Read before SetState below, which would make LOST_FOCUS the previous state.
    const bool wasNormal = m_state.StatePrev() == HomeState::NORMAL;
    // The entry sequence plays only if the home is its own previous game state, free play was
    // interrupted and rewards wait. Focus lost in EDIT therefore comes back to NORMAL even with
    // rewards waiting.
    const bool toEntry = m_parent->PrevStateID() == ID && wasNormal && HasRewards();
    m_state.SetState(toEntry ? HomeState::ENTRY_SEQUENCE : HomeState::NORMAL);
}

// After a gap of five minutes or more the mark is moved to two minutes ago. With the mark at 11:20
// and a return at 12:00 it becomes 11:58, so only two minutes count as passed, not forty. A
// shorter gap leaves the mark alone.
void GameStateHome::OnReturnToApp() {
    const DateTime now = GameOrvex::TimeManager().NowSystem();
    if (now - m_lastAdvertOfferTime >= TimeSpan::FromMinutes(5)) m_lastAdvertOfferTime = now - TimeSpan::FromMinutes(2);
}

bool GameStateHome::CanPrizesRollover() {
    const std::string& s = m_state.State();
    return s != HomeState::PRIZEMACHINE_LAUNCH && s != HomeState::PRIZEMACHINE_OPEN;
}

void GameStateHome::OnCloudSaveRestored() { m_fishControl->OnCloudRestore(); }

// An amount of zero or less is dropped without a word, so callers need not check for one.
void GameStateHome::AddSessionReward(const AwardRecord& award) {
    if (award.amount > 0) m_sessionRewards.AddItemAward(award);
}

void GameStateHome::ResetAquarium() {
    if (m_aquarium) m_aquarium->ReloadAquarium();
}

// Either plays the free-play sequence or, when an award asked to lead somewhere, goes there
// instead. The wish is cleared afterwards, so it is followed once and the next entry plays the
// sequence.
void GameStateHome::EnterNormal(const std::string& prev) {
    Logging::LogIfDebug("Gifting - Enter State Normal. statePrev = {}", prev);
    // Whatever brought the home here, this entry serves for the one that ResetNormalState put off.
    m_reentryToNormalStateDeferred = false;
    const PostAwardNavigationType navigation = m_postAwardNavigation;
    switch (navigation) {
        case PostAwardNavigationType::NONE:
            m_sequenceEntryRoutine = Game::Instance()->StartSequence(SequenceEnterNormal(prev));
            return;
        case PostAwardNavigationType::SHOP: SwitchState("SHOP"); break;
        case PostAwardNavigationType::PRIZE: m_state.SetState(HomeState::PRIZEMACHINE); break;
        case PostAwardNavigationType::UNBLOCK: m_state.SetState(HomeState::EDIT); break;
    }
    m_postAwardNavigation = PostAwardNavigationType::NONE;
}

// These panels belong to free play and would otherwise stay up over the state that follows.
void GameStateHome::ExitNormal(const std::string&) {
    if (!m_uiHome) return;
    m_uiHome->HideAdNewMissionPanel();
    m_uiHome->HideNoAdNewMissionPanel();
    m_uiHome->HideAchievementToastPanel();
}

// Starts free play over from its beginning, so that the sequence looks again at what has changed,
// such as new prizes.
void GameStateHome::ResetNormalState() {
    // In landscape nothing is stopped or started. Only the flag records that a restart is owed,
    // and a later EnterNormal clears it.
    if (Game::Orientation().IsInLandscapeMode()) {
        Logging::LogIfDebug(
            "GameStateHome: Normal Reentry deferred as is in landscape. Should reenter on going portrait");
        m_reentryToNormalStateDeferred = true;
        return;
    }
    // The chain that is stopped may be the caller: it ends at its next wait, after the new one has started. One stopped
    // from outside, as by a new day's prizes, may be stopped midway through an award or a chat of the clam, which
    // nothing would take off the screen any more.
    if (m_sequenceEntryRoutine.IsRunning() && m_uiHome) {
        m_uiHome->AwardPanel()->Abandon();
        m_uiHome->HideClamPanel();
    }
    StopRoutine(m_sequenceEntryRoutine);
    // Called directly and not through the state machine, so ExitNormal does not run and the name
    // of the current state stays as it is. NONE tells the sequence that it follows no other state.
    EnterNormal(HomeState::NONE);
}

void GameStateHome::EnterEntrySequence(const std::string&) {
    m_aquarium->OnEnter();
    if (Game::Onboarding().ShouldTrigger(OnboardingTriggers::PRESS_GO)) {
        m_firstEntryRoutine = Game::Instance()->StartSequence(SequenceFirstEntry());
    } else {
        // The argument is false when the home is its own previous state, as on the way back from
        // an overlay in OnGainFocus, and true on arrival from another state, such as RESULTS or
        // SHOP.
        m_entryRoutine = Game::Instance()->StartSequence(SequenceEntry(m_parent->PrevStateID() != ID));
    }
}

// While PRESS_GO is still due, the first-entry sequence replaces the splash transition and the
// fish's entry from the splash altogether, the same one that EnterEntrySequence plays.
void GameStateHome::EnterEntrySequenceSplash(const std::string&) {
    m_aquarium->OnEnter();
    if (Game::Onboarding().ShouldTrigger(OnboardingTriggers::PRESS_GO)) {
        m_firstEntryRoutine = Game::Instance()->StartSequence(SequenceFirstEntry());
        return;
    }
    if (m_uiHome) m_uiHome->DoSplashTransition();
    m_fishControl->EnterFromSplash();
    SelectFish(GetSelectedFish(), false, true);
    Game::Instance()->StartSequence(SequenceFromSplash());
}

// The inventory is credited before the screen is told, so the counter is refreshed with the amount
// already in. Pickups of other types add nothing here.
void GameStateHome::Collect(LevelEntPickup& pickup, int amount) {
    switch (pickup.Type()) {
        case LevelEntPickup::PickupType::PREMIUM:
            Game::Inventory()->PremiumWon(amount);
            if (m_uiHome) m_uiHome->UpdateCurrency("GM");
            break;
        case LevelEntPickup::PickupType::COIN:
            Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
            Game::Inventory()->CoinsWon(amount);
            if (m_uiHome) m_uiHome->UpdateCurrency("ST");
            break;
        default: break;
    }
}

// Does not itself stop what the handle held before. Where two must not run together, call
// StopRoutine first, as OnLoseFocus does with the delayed hide.
void GameStateHome::StartRoutine(SequenceHandle& handle, Sequence sequence) {
    handle = Game::Instance()->StartSequence(std::move(sequence));
}

// Also called on handles that never started, as when the state is destroyed before any entry. The
// handle is emptied so that it no longer refers to the stopped sequence.
void GameStateHome::StopRoutine(SequenceHandle& handle) {
    handle.Stop();
    handle = {};
}
