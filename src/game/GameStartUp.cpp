/*
 * Brings the game from a bare loading screen to the SPLASH state. CoGamePreInit shows the screen
 * and loads the saved state, OnPostFeaturesInit migrates old saves and sets up the advert checks,
 * and InitSound turns the migrated options into volumes. CoLoadGame then builds the managers one
 * after another. Between steps it awaits a progress point, whose value reaches the bar through
 * OnGameLoadUpdate, and OnGameLoadComplete hands over to the state machine. ProfileLoad times the
 * steps along the way, and ProfilePrint logs them at the end.
 */
#include "economy/defines/AnalyticsDefines.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/io/files/FileManager.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/files/FileManager.h"
#include "game/flow/GameFlowTesting.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/OrientationChanger.h"
#include "game/quality/Quality.h"
#include "game/save/GameSaveData.h"
#include "game/save/GameSavePelluna.h"
#include "game/splash/Splash.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/gifts/GiftManager.h"
#include "minigames/MinigameManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/haptics/HapticFactory.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/EffectsManager.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishExpressionManager.h"
#include "world/fish/FishPartFactory.h"
#include "world/particles/ParticleManager.h"

// The game comes up in the host's order: pre-initialisation, the features, the catalogue, sound, and then the load,
// cut into steps of a frame each so that the loading screen keeps moving.

namespace {
/// What the bar shows at the first step: the loading screen has its own share of the start.
constexpr float LOADING_BAR_START = 0.13f;
constexpr int TARGET_FRAME_RATE = 61;
}  // namespace

// Runs as a coroutine and gives up a frame after the settings and again after the state is loaded.
// The loading screen is made first, because everything after it happens behind that screen.
Sequence Game::CoGamePreInit() {
    m_loadingScreen = Instantiate(Resources::Require<Splash>("loadingScreen"));
    m_loadingScreen->PreInit();
    // Until the load begins, the bar shows where the load will begin.
    m_loadingScreen->SetProgress(LOADING_BAR_START);
    AutoResolutionHandler::OnResolutionChanged() += {this, &Game::OnResolutionChanged};
    m_gamePaused = false;
    InitGameSettings();
    // Flow testing supplied from elsewhere is kept. Otherwise m_defaultFlowTesting owns a default
    // one and m_flowTesting only points to it, so the owner must not be reset while the pointer is
    // in use.
    if (!m_flowTesting) {
        m_defaultFlowTesting = std::make_unique<GameFlowTesting>();
        m_flowTesting = m_defaultFlowTesting.get();
    }
    m_flowTesting->InitRemoteConfig(FeatureManager());
    InitOnboarding();
    co_await NextFrame();

    m_stateSaveContainer = StateSaveContainer<GameSaveData>::CreateWithKey(GameSaveData::SAVE_KEY, FeatureManager());
    // The state has to be loaded here, because PatchSaveContainersToOrvex later migrates old keys
    // into it.
    m_stateSaveContainer->LoadState();
    co_await NextFrame();

    // The cloud queries are registered after LoadState, so none of them can be answered through
    // this object before the saved state has been read.
    FeatureManager().RegisterCustomGameQuery(GameQueryKeys::Cloud::ProgressDescription,
                                             {this, &Game::GetCloudSaveProgressDescription});
    FeatureManager().RegisterCustomGameQuery(GameQueryKeys::Cloud::CloudSaveBody, {this, &Game::GetCloudSaveBody});
    FeatureManager().RegisterCustomGameQuery(GameQueryKeys::Cloud::ConflictDescription,
                                             {this, &Game::GetConflictDescription});
}

void Game::InitGameSettings() {
    // A frame a second above the usual display, so that the pacer never waits a whole refresh. The window keeps its
    // vertical sync, which the pacer already allows for, and the game's input reads only the first finger, which is
    // what a phone does with multi-touch off.
    Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    m_orientation->Init();
    // SetUpAdChecks reads this option back to decide whether rewarded adverts may be offered.
    PlayerOptions().RegisterPlayerOption(MiscGameDefines::OPTIONS_REWARDED_ADS, 1);
}

void Game::OnPostFeaturesInit() {
    GameOrvex::OnPostFeaturesInit();
    m_inventory = Resources::Require<InventoryPelluna>("inventory");
    m_inventory->Init();
    // Runs once the features exist, since the consent values are handed to one of them, and before
    // InitSound, which reads the migrated music and sound switches.
    PatchSaveContainersToOrvex();
    SetUpAdChecks();
}

void Game::SetUpAdChecks() {
    AdProviderFeature* adverts = GetFeature<AdProviderFeature>();
    // A build or platform without an advert provider simply gets no checks.
    if (!adverts) return;
    // Adverts begin once the player has settled in; rewarded ones only while the player wants them.
    const auto settledIn = [] { return Game::Onboarding().HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS); };
    // The trigger is looked up when the callback runs and not here, so adverts can become ready
    // later without registering again.
    adverts->SetCustomOfferReadyCallback(AdOfferTypes::INTERSTITIAL, {this, settledIn});
    adverts->SetCustomOfferReadyCallback(AdOfferTypes::BANNER, {this, settledIn});
    adverts->SetCustomOfferReadyCallback(
        AdOfferTypes::REWARDED,
        {this, [settledIn] {
             // Both must hold: an option value of 0 blocks rewarded adverts even after the player
             // has settled in, and leaves the other two kinds alone.
             return settledIn() && Game::PlayerOptions().GetCustomOption(MiscGameDefines::OPTIONS_REWARDED_ADS);
         }});
}

// Reads the options after the old saves have been migrated. The switches are converted before the
// volumes are applied, so that a player who had sound off starts in silence.
void Game::InitSound() {
    Instantiate(Resources::Require<SceneObject>(Sound::AUDIO_MANAGER_TEMPLATE))->SetName(Sound::AUDIO_MANAGER_TEMPLATE);
    m_musicMan->Init();
    m_musicMan->SetHeldWhile({this, [] {
                                  const AdProviderFeature* adverts = GetFeature<AdProviderFeature>();
                                  // Without an advert provider this gives false, so the music is
                                  // not held.
                                  return adverts && adverts->IsShowingAd(AdOfferTypes::REWARDED);
                              }});
    // The old on/off switches become volumes of 0, and stay on from then on.
    ::PlayerOptions& options = PlayerOptions();
    // Turning the switch back on makes this a one-time step: the next start finds Music() on and
    // leaves a volume the player has since raised as it is. The global qualifier above is needed
    // because the member function PlayerOptions hides the type of the same name.
    if (!options.Music()) {
        options.SetCustomOption(GameSavePelluna::KeyName(GameSavePelluna::KeyInt::OPTION_MUSIC_VOLUME), 0);
        options.SetMusic(true);
        m_musicMan->SetMusicEnabled(true);
    }
    if (!options.SoundEffects()) {
        options.SetCustomOption(GameSavePelluna::KeyName(GameSavePelluna::KeyInt::OPTION_SFX_VOLUME), 0);
        options.SetSoundEffects(true);
        Sound::SetSFXEnabled(true);
    }
    // Heard as the sliders set them: the cube of the option's share.
    m_musicMan->SetMusicVolume(PerceivedVolume(GetCurrentMusicVolume()));
    Sound::SetBusVolume(Sound::SFX_BUS, PerceivedVolume(GetCurrentSoundVolume()));
    GameOrvex::InitSound();
}

// A share of 0.5 gives 0.125, while 0 and 1 stay as they are, so the ends of the slider still mean
// silence and full volume.
float Game::PerceivedVolume(float share) { return share * share * share; }

// The order of the steps matters, as later ones use what earlier ones made: entities are
// pre-warmed around the camera, for instance. Each progress point passes a share of the load,
// rising from 0.05 to 1.
Sequence Game::CoLoadGame() {
    StringTable::Init();
    m_zarnHaptic = HapticFactory::CreateHaptic();
    m_zarnHaptic->Init();
    m_achievementManager = Resources::Require<AchievementManager>("achievements");
    m_achievementManager->Init();
    m_photoFiles = std::make_unique<::FileManager>();
    // Photos live under the persistent root of the framework's own file manager, which is a
    // different class from the one created here.
    m_photoFiles->Init(GameOrvex::FileManager().GetDirectoryRoot(FileStoreType::Persistent));
    m_customNameManager = std::make_unique<::CustomNameManager>();
    m_customNameManager->Init();
    // The first call only starts the clock, so the time logged for "splash" is counted from here.
    ProfileLoad("START");
    ProfileLoad("splash");
    BuildCameraAndQuality();
    m_loadingScreen->Init();
    co_await GameLoadProgressPoint(0.05f);

    // The engine's tweens need no set-up.
    if (m_quality->NeedsQualityTest()) {
        // The loading screen is told before and after the test, so it stays in its test mode only
        // while the measurement runs.
        m_loadingScreen->SetPerfTest(true);
        co_await SequenceQualityTest();
        m_loadingScreen->SetPerfTest(false);
    }
    if (m_effectsMan) m_effectsMan->Init();
    ProfileLoad("camera effects");
    co_await GameLoadProgressPoint(0.1f);

    if (UserInfo().IsFirstPlay()) OnFirstPlay();
    co_await GameLoadProgressPoint(0.15f);

    // Set back to 0 at each load, so the count covers only the present run of the game.
    Stats().SetStat(StatDefines::SESSIONS_CONTIGUOUS, 0, true);
    m_slowMo->Init();
    NativeUtils::Init();
    // The scene object that the entity manager is initialised with, further down.
    const Ref<SceneObject> entities = SceneObject::Create("entities", Owner());
    if (m_fishPartFactory) m_fishPartFactory->Init();
    if (m_expressionManager) m_expressionManager->Init();
    m_minigame = Owner()->AddComponent<::MinigameManager>();
    m_minigame->Init();
    m_entities = Resources::Require<EntityManager>("entities");
    m_entities->Init(entities);
    ProfileLoad("entities");
    co_await GameLoadProgressPoint(0.25f);

    m_particles = Resources::Require<ParticleManager>("particles");
    m_particles->Init(SceneObject::Create("particles"));
    ProfileLoad("particles");
    co_await GameLoadProgressPoint(0.35f);

    // No work belongs to this step; it only moves the bar on.
    co_await GameLoadProgressPoint(0.4f);

    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                               {this, &Game::OnGamesServicesLoginChanged});
    m_offers->Init();
    m_missionManager = Resources::Require<MissionManager>("missions");
    m_missionManager->Init();
    // Only fetched here. Its Init waits until the UI and the gift manager have been set up.
    m_clamChallengeManager = Resources::Require<::ClamChallengeManager>("clamChallenges");
    co_await GameLoadProgressPoint(0.5f);

    BuildFluid();
    ProfileLoad("fluid");
    co_await GameLoadProgressPoint(0.6f);

    // The UI is built before the game states are initialised.
    SetupUI(Instantiate(m_uiTemplate));
    ProfileLoad("ui");
    co_await GameLoadProgressPoint(0.7f);

    m_giftManager->Init();
    m_clamChallengeManager->Init();
    m_gameState->Init();
    ProfileLoad("gamestates");
    co_await GameLoadProgressPoint(0.8f);

    ProfileLoad("sound");
    co_await GameLoadProgressPoint(0.87f);

    // Left until late in the load because the update work uses the stats, the quality settings and
    // the onboarding.
    if (VersionJustUpdated()) OnVersionUpdate();
    co_await GameLoadProgressPoint(0.9f);

    for (const char* kind : {"basicHazard", "orbitalHazard", "binaryHazard", "pickup"}) {
        // Each kind is awaited before the next begins, so the four are prepared one after another
        // and not all at once.
        co_await m_entities->PreWarmEntities(kind, m_camera->Position());
    }

    // The second half of the inventory's set-up, whose Init ran in OnPostFeaturesInit, well before
    // the managers above existed.
    m_inventory->PostInit();
    m_onboarding->AcknowledgePoint(OnboardingTriggers::MORE_PRIZES);
    m_onboarding->AcknowledgePoint(OnboardingTriggers::EVENT_MACHINE);
    co_await GameLoadProgressPoint(0.94f);

    // The engine keeps what it has loaded until a restart, so nothing is unloaded here.
    co_await GameLoadProgressPoint(1.0f);

    ProfilePrint();
    OrvexUI()->DialogManager().OnInitComplete();
    m_achievementManager->ValidateAchievementCounts();
    co_await NextFrame();

    const LeagueManagerFeature* league = WeeklyLeague();
    // Logs whether the league is on only for a player who has registered with it, and only when
    // both features are present.
    if (AnalyticsFeature* analytics = GetFeature<AnalyticsFeature>(); analytics && league && league->HasRegistered()) {
        analytics->LogEvent(league->IsEnabled() ? AnalyticsDefines::LEAGUE_ON : AnalyticsDefines::LEAGUE_OFF);
    }
    // Listens for one reload only, from the end of the load on.
    FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::OnGameReloaded, {this, &Game::OnGameReloaded});
}

void Game::OnGameLoadUpdate(float prog) {
    GameOrvex::OnGameLoadUpdate(prog);
    // Maps the load's 0 to 1 onto the rest of the bar: 0 gives 0.13, 0.5 gives 0.565 and 1 gives
    // 1. The bar therefore carries on from where CoGamePreInit left it.
    if (m_loadingScreen) m_loadingScreen->SetProgress(LOADING_BAR_START + (1 - LOADING_BAR_START) * prog);
}

void Game::OnGameLoadComplete() {
    GameOrvex::OnGameLoadComplete();
    m_autoResolution->BeginTestIfRequired();
    // The state machine was initialised during the load, so it can be switched as soon as the base
    // class has finished.
    m_gameState->SwitchState("SPLASH");
    if (m_achievementManager) m_achievementManager->LinkGameServices();
}

void Game::OnFirstPlay() {
    DialogExtensions::SetRateUsReminder();
    if (AnalyticsFeature* analytics = GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostStartingLanguage(*analytics, StringTable::GetLanguageCode());
    }
}

void Game::OnVersionUpdate() {
    OnVersionUpdatePostInit();
    if (AnalyticsFeature* analytics = GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostQualitySetting(*analytics, m_quality->GetHardwareTier());
    }
    // May run at each update, as it never lowers the recorded best.
    MigrateBestScore();
    for (const char* point : {OnboardingTriggers::GROWER, OnboardingTriggers::ROCKS}) {
        // A point that no longer needs to trigger is skipped, so it is not acknowledged a second
        // time.
        if (m_onboarding->ShouldTrigger(point)) m_onboarding->AcknowledgePoint(point);
    }
}

void Game::OnGameReloaded() {
    // Counted before the save, so that the saved game includes the new start.
    Stats().AdjustStat(StatDefines::NEW_GAMES_STARTED, 1, true);
    SaveGame(true);
}

void Game::OnGamesServicesLoginChanged(const std::string&, EventSender, GameFeatureArgs&) {}

// Logs the time since the previous call, not since the start, under the name of the work just
// finished. Calls at 0, 40 and 100 ms log the start line, then 40.0 and 60.0. Frames awaited in
// between are included. The steady clock keeps the figures right if the device's time is changed
// during the load.
void Game::ProfileLoad(const std::string& point) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (m_profileStart) {
        const std::chrono::duration<double, std::milli> elapsed = now - *m_profileStart;
        m_loadLogs.push_back(fmt::format("{} {:.1f}", point, elapsed.count()));
    } else {
        m_loadLogs.emplace_back("PROFILE START!");
    }
    m_profileStart = now;
}

void Game::ProfilePrint() {
    for (const std::string& line : m_loadLogs) Logging::LogIfDebug(line);
}
