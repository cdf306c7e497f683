/*
 * Builds the game's own managers, gives the framework what it needs from the layers above it, and
 * answers its questions about what may happen now. The answers come from the state machine, the
 * onboarding triggers, the inventory and the saved record. Static accessors at the end lead other
 * code from the running instance to its UI, level, aquarium, save and features. The state machine
 * may not be there yet when a question comes, so several answers treat its absence as not being in
 * play.
 */
#include "game/Game.h"

#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemEffects.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Tasks.h"
#include "foundation/input/InputControl.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/StateSaveContainer.h"
#include "game/TermDefines.h"
#include "game/camera/GameCamera.h"
#include "game/files/FileManager.h"
#include "game/flow/GameFlowTesting.h"
#include "game/flow/SlomoDefinesType.h"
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
#include "game/support/SupportData.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "live/central/SupportDataLite.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/events/LiveEventPelluna.h"
#include "live/gifts/GiftManager.h"
#include "minigames/MinigameManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/consent/ConsentHandOver.h"
#include "services/crash/ARNCallback.h"
#include "ui/OrvexUIToolkit.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/SaveNoticeBoard.h"
#include "ui/dialogs/UIDialogWhatsNew.h"
#include "ui/haptics/HapticFactory.h"
#include "ui/text/TextSpriteManager.h"
#include "ui/text/UITimerText.h"
#include "world/effects/EffectsManager.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishExpressionManager.h"
#include "world/fish/FishPartFactory.h"
#include "world/fluid/Fluid.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Game);

// The inventory, state machine, camera and player are not among the members made here, which is
// why later methods check some of them for null.
Game::Game()
    : m_slowMo(std::make_unique<SlowMoControlPelluna>()),
      m_orientation(std::make_unique<OrientationChanger>()),
      m_autoResolution(std::make_unique<AutoResolutionHandler>()),
      m_onboarding(std::make_unique<OnboardingManagerPelluna>()),
      m_input(std::make_unique<::InputControl>()),
      m_quality(std::make_unique<::Quality>()),
      m_giftManager(std::make_unique<::GiftManager>()),
      m_saveNotices(std::make_unique<SaveNoticeBoard>()) {
    // What the framework's host needs of the layers above it.
    UseCentralClient(std::make_unique<ZarnowCentralClient>());
    UseToolkit(std::make_unique<OrvexUIToolkit>());
    UseNotRespondingCallback(std::make_unique<ARNCallback>());
    // Consent is handed over in two halves, one for the framework's host and one for the UI
    // toolkit; each needs its own call.
    UseConsentFlow(ConsentHandOver::ForHost());
    ToolkitConsent::Use(ConsentHandOver::ForToolkit());
    // The game's own terms on the toolkit's timers and what's-new dialog.
    UITimerText::UseTagTerms(
        {TermDefines::DAY_TAG, TermDefines::HOUR_TAG, TermDefines::MINUTE_TAG, TermDefines::SECOND_TAG});
    UIDialogWhatsNew::UseTerms(TermDefines::VERSION_INTRO_TITLE, TermDefines::VERSION_INTO_TEXT_ANDROID);
}
Game::~Game() = default;

// The quoted names are the keys the fields are matched by, so renaming a member must not change
// its string. The base describes its own fields first.
void Game::Describe(Fields& fields) {
    GameOrvex::Describe(fields);
    fields("m_appsFlyerEventsTemplate", m_appsFlyerEventsTemplate);
    fields.Required("m_uiTemplate", m_uiTemplate);
    fields.Required("m_musicMan", m_musicMan);
    fields("m_textSpriteManager", m_textSpriteManager);
    fields.Required("m_gameState", m_gameState);
    fields("m_offers", m_offers);
    fields("m_fishPartFactory", m_fishPartFactory);
    fields("m_expressionManager", m_expressionManager);
    fields("m_flowTesting", m_flowTesting);
    fields("m_effectsMan", m_effectsMan);
    fields("m_slomoDefines", m_slomoDefines);
    fields("m_itemEffects", m_itemEffects);
}

// Extends the framework's options with the game's own, each with the value it has until the player
// changes it.
std::unique_ptr<PlayerOptions> Game::PlayerOptionsCreate() {
    using GameSavePelluna::KeyInt, GameSavePelluna::KeyName;
    // The leading :: is needed because inside Game the plain name PlayerOptions finds the accessor
    // function, not the class.
    std::unique_ptr<::PlayerOptions> options = GameOrvex::PlayerOptionsCreate();
    options->RegisterPlayerOption(KeyName(KeyInt::RESOLUTION_STATE), 0);
    // Volumes are stored in percent, so 100 is full volume; VolumeShare turns it into 1.0.
    for (const KeyInt volume : {KeyInt::OPTION_MUSIC_VOLUME, KeyInt::OPTION_SFX_VOLUME}) {
        options->RegisterPlayerOption(KeyName(volume), 100);
    }
    // These switches are ints, and 1 means on by default.
    for (const KeyInt toggle :
         {KeyInt::CHANGEE_ENABLED, KeyInt::GIFTING_ENABLED, KeyInt::POWERUPS_ENABLED, KeyInt::POWERUP_ENABLED_FRENZY,
          KeyInt::POWERUP_ENABLED_MAGNET, KeyInt::POWERUP_ENABLED_MULTIPLIER, KeyInt::POWERUP_ENABLED_SHIELD}) {
        options->RegisterPlayerOption(KeyName(toggle), 1);
    }
    return options;
}

bool Game::CanShowZarnNews() { return m_onboarding->HasTriggered(OnboardingTriggers::VOLCANO); }

// All three conditions must hold. The count is strict: a player who owns 3 is not ready, one who
// owns 4 is, once both calendar triggers have fired.
bool Game::IsPlayerReadyForEvents() {
    return m_inventory->GetNumOwnedPelluna() > 3 && m_onboarding->HasTriggered(OnboardingTriggers::EVENT_CALENDAR) &&
           m_onboarding->HasTriggered(OnboardingTriggers::EVENT_CALENDAR_REMINDER);
}

bool Game::ShouldRestoreLastSave(const GameFeatureArgs*) {
    return m_onboarding->ShouldTrigger(OnboardingTriggers::FIRST_STARTUP);
}

std::shared_ptr<SupportDataLite> Game::CreateGameSupportData() { return std::make_shared<SupportData>(); }

int Game::GetPlacingPrize(int leagueRank, int placing, int totalRows) {
    return WeeklyLeagueGameDefines::GetPlacingPrize(leagueRank, placing, totalRows);
}

// True only on the home screen with nothing under way. The checks run from the cheapest general
// one to the details of the home state, and any that fails ends the matter.
bool Game::IsInExitState() {
    if (!m_gameState || !m_gameState->IsHome() || (m_minigame && m_minigame->IsMinigameRunning())) return false;
    // Nor while the clam speaks, the player in the middle of being told something, nor with a paid play at a volcano
    // in hand, its arrow swaying for GO.
    const Ref<GameStateHome> home = m_gameState->StateHome();
    if (home && (home->GetCurrentHomeState() == GameStateHome::HomeState::PRIZEMACHINE_LAUNCH ||
                 home->GetCurrentHomeState() == GameStateHome::HomeState::EVENT_MACHINE_LAUNCH)) {
        return false;
    }
    // Without a home UI there is no panel or speech to wait for, so the answer is then true.
    const Ref<UIHome> ui = home ? home->UiHome() : nullptr;
    return !(ui && (ui->IsAwardPanelShowing() || ui->IsClamSpeaking()));
}

// Before the state machine exists no run can be disturbed, so the answer is yes; the same goes for
// CanInterruptPlay.
bool Game::CanUpdateZarnowCentralClient() { return !m_gameState || !m_gameState->IsNormalMode(); }

bool Game::CanInterruptPlay() { return !m_gameState || !m_gameState->IsNormalMode(); }

BoolEventArgs Game::OrvexQueryIsInGame(const GameFeatureArgs*) {
    m_isInGameArgs.value = m_gameState && m_gameState->IsNormalMode();
    return m_isInGameArgs;
}

void Game::OnCurrentSoundSettingsApplied() {
    GameOrvex::OnCurrentSoundSettingsApplied();
    // The option says whether effects are on while MuteAll takes the opposite, hence the negation.
    Sound::MuteAll(!PlayerOptions().SoundEffects());
}

// The saved choice counts only while the item is both owned and unlocked. Otherwise the starting
// fish is returned, or an empty text if there is none. The saved id is not changed by this, so it
// counts again as soon as it qualifies.
std::string Game::GetSelectedCharacter() {
    const std::string& saved = m_stateSaveContainer->State().selectedCharacter;
    if (!saved.empty() && m_inventory->HasItem(saved) && m_inventory->IsUnlocked(saved)) return saved;
    const CatalogItemDefinition* starting = m_inventory->GetStartingFish();
    return starting ? starting->ItemId : "";
}

// An empty or unowned id is ignored and the former choice stays. An owned but locked item is
// accepted, yet GetSelectedCharacter passes over it until it is unlocked.
void Game::SetSelectedCharacter(const std::string& id) {
    if (id.empty() || !m_inventory->HasItem(id)) return;
    m_stateSaveContainer->State().selectedCharacter = id;
    // The record must hold the new id before this call, or the save would carry the old one.
    SaveGame(false);
    TriggerCloudSavePoint();
}

void Game::SetPlayer(Ref<Fish> fish) {
    m_player = fish;
    // Passing null clears the player but leaves the last used character as it was.
    if (fish && m_inventory) m_inventory->SetLastUsedCharacter(fish->Template());
}

// Takes effect only in a normal or prize game; elsewhere a call changes nothing, whether it asks
// to pause or to resume. The state machine must exist by now.
void Game::SetGamePaused(bool paused) {
    if (m_gameState->IsNormalMode() || m_gameState->IsPrizeMode()) m_gamePaused = paused;
}

int Game::GetGameSeed() { return m_stateSaveContainer->State().gameSeed; }

void Game::ResetGamePositions() {
    // The shift is the negated height: with the camera at y = -120 it is 120, and x is not
    // shifted. The player is only a condition here and is not moved.
    if (m_player && m_camera) m_camera->ShiftPosition({0.0f, -m_camera->Position().y});
}

void Game::ResetAudioSession() {
    // The platform's audio session needs nothing; the empty action only keeps the order of the dispatch queue.
    Tasks::Post([] {});
}

void Game::UpdateSound() {
    if (m_musicMan) m_musicMan->UpdateMusic();
}

Ref<Camera> Game::GetUICamera() { return m_camera ? m_camera->GetCamera() : nullptr; }
std::shared_ptr<UserProfileData::CustomDataBase> Game::GetCustomLeagueProfileData() {
    return WeeklyLeagueGameDefines::GetCurrentSetupAsProfileData();
}
std::shared_ptr<TitleConfigBase> Game::CreateLeagueTitleConfig() { return std::make_shared<TitleConfigPelluna>(); }
namespace {
// Turns a stored percentage into a factor: 100 gives 1.0 and 35 gives 0.35.
float VolumeShare(const std::string& option) {
    return static_cast<float>(Game::PlayerOptions().GetCustomOptionInt(option)) * 0.01f;
}
}  // namespace

// Asked every frame by each sound that plays on, so the options' names are made once.
float Game::GetCurrentMusicVolume() {
    static const std::string option = GameSavePelluna::KeyName(GameSavePelluna::KeyInt::OPTION_MUSIC_VOLUME);
    return VolumeShare(option);
}
float Game::GetCurrentSoundVolume() {
    static const std::string option = GameSavePelluna::KeyName(GameSavePelluna::KeyInt::OPTION_SFX_VOLUME);
    return VolumeShare(option);
}

Ref<::UI> Game::Ui() { return OrvexUI().As<::UI>(); }
// Needs a running instance and a loaded record, so check Instance() first where the game may not
// be up. A reload replaces the record's contents, so don't hold on to references inside it.
GameSaveData& Game::GameSaveState() { return Instance()->m_stateSaveContainer->State(); }
// Null unless there is an instance, a state machine and a normal game state, so callers must check
// the result outside a run.
Ref<::Level> Game::Level() {
    const Ref<GameStateNormalGame> run = Instance() && State() ? State()->GetState<GameStateNormalGame>() : nullptr;
    return run ? run->m_level : nullptr;
}
// Each step may be missing, and the first missing one makes the result null.
Ref<::Aquarium> Game::Aquarium() {
    const Ref<GameStateMachine> states = State();
    const Ref<GameStateHome> home = states ? states->StateHome() : nullptr;
    return home ? home->GetAquarium() : nullptr;
}
Ref<::AquariumBackground> Game::AquariumBackground() { return GameStateHome::GetAquariumBackground(); }
// The feature is registered under its base type, so it must be cast; the cast gives null if
// another class stands behind it.
LiveEventPelluna* Game::LiveEvents() {
    return Instance() ? dynamic_cast<LiveEventPelluna*>(GameOrvex::GetFeature<LiveEventFeature>()) : nullptr;
}
// Needs no cast, as this feature is listed under its own type.
LeagueManagerFeature* Game::WeeklyLeague() { return GetFeature<LeagueManagerFeature>(); }
