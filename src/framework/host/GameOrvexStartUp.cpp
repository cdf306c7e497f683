/*
 * Takes the host from creation to a running game. OnCreate makes the services, shares them with
 * the features, registers the queries and starts CoInitGame. That goes on over several frames
 * through the pre-init steps, the features' Init, the sound and CoLoad, which ends by starting the
 * update loops. Faults of the content are checked for between these steps and thrown, and a
 * standard exception on the way leads to StopLoading.
 */
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/io/files/FileManager.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/TimeManager.h"
#include "framework/player/UserInfo.h"
#include "framework/save/GameSave.h"

void GameOrvex::OnCreate() {
    Logging::LogIfDebug("GameOrvex: Created");
    InitSingleton();
    m_unscaledFixedStep = Time::FixedDelta();
    CreateServices();
    m_save->Init();
    m_userInfo->Init(Version());
    RegisterGameQueries();
    // Fills m_isOnlineCached before Init hands the features a delegate that reads it. The loop
    // that refreshes it starts only at the end of CoLoad.
    CheckOnlineStatus();
    Scheduler::Run(CoInitGame());
}

// The features receive plain pointers while the host keeps ownership, so a service must not be
// replaced or destroyed while a feature may still use it. Each value must have the exact type that
// SharedFeatureKeys gives for its key.
void GameOrvex::CreateServices() {
    using namespace SharedFeatureKeys;
    ::FeatureManager& features = *m_featureManager;

    m_save = GameSaveFactory::CreateGameSave();
    features.SetSharedProperty(GAME_SAVE, m_save.get());
    m_userInfo = std::make_unique<::UserInfo>(features);
    features.SetSharedProperty(USER_INFO, m_userInfo.get());
    m_timeMan = std::make_unique<::TimeManager>();
    features.SetSharedProperty(TIME_MANAGER, m_timeMan.get());
    m_options = PlayerOptionsCreate();
    features.SetSharedProperty(PLAYER_OPTIONS, m_options.get());
    m_fileManager = std::make_unique<Orvex::FileManager>();
    m_gameSettings = features.LoadSettings<::GameSettings>(::GameSettings::RESOURCE_PATH);
    features.SetSharedProperty(GAME_VERSION, Version());
    // The id comes out of the settings, so they have to be loaded first.
    features.SetSharedProperty(GAME_ID, m_gameSettings->GameId());
}

std::unique_ptr<PlayerOptions> GameOrvex::PlayerOptionsCreate() {
    return std::make_unique<::PlayerOptions>(*m_featureManager);
}

// The type of each answer is agreed in GameQueryKeys, so a handler's return type cannot change
// without the code that asks.
void GameOrvex::RegisterGameQueries() {
    using namespace GameQueryKeys;
    ::FeatureManager& features = *m_featureManager;

    features.RegisterCustomGameQuery(General::IsInGame, {this, &GameOrvex::OrvexQueryIsInGame});
    features.RegisterCustomGameQuery(Cloud::DeserialiseCloudSaveData, {this, &GameOrvex::SerialiseCloudSaveData});
    features.RegisterCustomGameQuery(Cloud::BuildCloudSaveData, {this, &GameOrvex::BuildCloudSaveData});
    features.RegisterCustomGameQuery(Cloud::IsReadyForCloudSave, {this, &GameOrvex::ShouldAllowCloudSave});
    features.RegisterCustomGameQuery(Cloud::ShouldRestoreLastSave, {this, &GameOrvex::ShouldRestoreLastSave});
    // The id is read when the query is asked, not when it is registered.
    features.RegisterCustomGameQuery(Cloud::CloudUserId,
                                     {this, [this](const GameFeatureArgs*) { return m_userInfo->GetUserId(); }});
}

Sequence GameOrvex::CoInitGame() {
    try {
        // This check finds faults from creating the services; the one after the pre-init steps
        // finds theirs, before the features start.
        ThrowIfContentFailed();
        co_await NextFrame();
        OnGamePreInit();
        co_await CoGamePreInit();
        ThrowIfContentFailed();
        co_await Init();
    } catch (const std::exception& error) {
        // What the content said is clearer than what came of it, such as a reference left empty.
        StopLoading(Resources::FirstFault().value_or(error.what()));
    }
}

// Turns the first recorded fault into an exception, so that loading ends at the next check instead
// of going on without the content.
void GameOrvex::ThrowIfContentFailed() {
    if (const std::optional<std::string> fault = Resources::FirstFault()) throw std::runtime_error(*fault);
}

// Needs no host, since Main also calls it when the game's template could not be loaded.
void GameOrvex::StopLoading(const std::string& reason) {
    Resources::HoldFaults(false);
    Engine::Stop("the game cannot load: " + reason);
}

// Shared before the features' Init, so that a feature can look the title config up while it
// starts.
void GameOrvex::OnGamePreInit() {
    m_timeMan->Init();
    m_leagueTitleConfig = CreateLeagueTitleConfig();
    m_featureManager->SetSharedProperty(SharedFeatureKeys::LEAGUE_TITLE_CONFIG, m_leagueTitleConfig.get());
}

Sequence GameOrvex::Init() {
    Logging::LogIfDebug("Orvex GameBase Init Called.");
    m_options->Init();
    // Listening starts before the features' Init, so that an event sent during it is not missed.
    m_featureManager->ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnApplyCloudSaveData,
                                                {this, &GameOrvex::OnApplyNewCloudData});
    co_await m_featureManager->Init({this, [this] { return m_isOnlineCached; }}, FeatureTypes());

    OnPostFeaturesInit();
    co_await NextFrame();
    co_await NextFrame();
    InitSound();
    co_await NextFrame();
    co_await CoLoad();
}

void GameOrvex::OnPostFeaturesInit() { Broadcast(GameFeatureEventTypes::OnFeaturesLoaded); }

void GameOrvex::InitSound() {
    Toolkit().InitSound();
    ApplyCurrentSoundSettings();
    // The argument is ignored and both options are read again, so one handler serves both events.
    // An option must therefore hold its new value before its event is raised.
    const Action<bool> apply{this, [this](bool) { ApplyCurrentSoundSettings(); }};
    m_options->OnSetOptionMusic += apply;
    m_options->OnSetOptionSoundEffects += apply;
}

void GameOrvex::ApplyCurrentSoundSettings() {
    Toolkit().SetSFXEnabled(m_options->SoundEffects());
    Toolkit().SetMusicEnabled(m_options->Music());
    OnCurrentSoundSettingsApplied();
}

Sequence GameOrvex::CoLoad() {
    OnGameLoadBegin();
    Toolkit().InitStrings();
    OnGameLoadUpdate(0);
    if (m_centralClient) {
        m_centralClient->Init();
        m_centralClient->RegisterCanShowNewsDelegate({this, &GameOrvex::CanShowZarnNews});
    }
    // Checked on both sides of CoLoadGame: before, so that it does not start on faulty content,
    // and after, because from then on faults no longer stop the game.
    ThrowIfContentFailed();
    co_await CoLoadGame();
    ThrowIfContentFailed();
    // From here a fault of the content is logged, and the game goes on without what it named.
    Resources::HoldFaults(false);

    OnGameLoadUpdate(1);
    // Set before OnGameLoadComplete, so that listeners to the load event already find the host
    // initialised. The loops start after that event has been sent.
    m_isInited = true;
    OnGameLoadComplete();
    StartUpdateLoops();
}

void GameOrvex::OnGameLoadBegin() { Logging::LogIfDebug("Orvex OnLoadBegin"); }

// For use between the stages of a load, as in co_await GameLoadProgressPoint(0.5f). It is a plain
// function, so the check and the report happen at the call, and only the returned wait is awaited.
// CoLoad itself reports 0 and 1.
SequenceWait GameOrvex::GameLoadProgressPoint(float prog) {
    ThrowIfContentFailed();
    OnGameLoadUpdate(prog);
    return NextFrame();
}

void GameOrvex::OnGameLoadUpdate(float prog) {
    Logging::LogIfDebug("Orvex OnLoadUpdate {}", prog);
    m_featureManager->UpdateLoading();
}

void GameOrvex::OnGameLoadComplete() {
    Logging::LogIfDebug("Orvex OnLoadComplete");
    // Cleared only here, so the flag keeps its value throughout the load.
    s_didRestart = false;
    Broadcast(GameFeatureEventTypes::OnGameLoaded);
    m_featureManager->ImmediatelyNotifyListeners(GameFeatureEventTypes::OnGameLoaded);
}
