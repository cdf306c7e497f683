#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/host/GameOrvex.h"
#include "leagues/UserProfileData.h"

class AchievementManager;
class Aquarium;
class AquariumBackground;
class AutoResolutionHandler;
class ClamChallengeManager;
class CustomNameManager;
class EffectsManager;
class FileManager;
class EntityManager;
class Fish;
class FishExpressionManager;
class FishPartFactory;
class Fluid;
class QualityTestAsset;
class GameCamera;
class GameFlowTesting;
struct GameSaveData;
class GameStateMachine;
class GiftManager;
class SaveNoticeBoard;
class InputControl;
class InventoryPelluna;
class ItemEffects;
class LeagueManagerFeature;
class Level;
class LiveEventPelluna;
class MinigameManager;
class MissionManager;
class MusicManager;
class OfferManager;
class OnboardingManagerPelluna;
class OrientationChanger;
class ParticleManager;
class Quality;
class SceneObject;
class SlomoDefinesType;
class SlowMoControlPelluna;
class Splash;
class TextSpriteManager;
class UI;
class ZarnHaptic;
template <class T>
class StateSaveContainer;

/// The root of Pelluna. It builds the game's managers while loading, gives them their turns in each frame, and hands
/// them out to everybody else through the static accessors below.
///
/// Managers that come from the game's template or from data assets are held by `Ref`; those that `Game` makes itself
/// it owns. Every accessor throws before the host exists; those that give a `Ref` give null before their load step.
class Game : public GameOrvex {
public:
    /// The frame time that the load-time quality test must beat.
    static constexpr float QUALITY_FRAMETIME_PASSMARK = 1.0f / 59.0f;

    Game();
    ~Game() override;
    void Describe(Fields& fields) override;

    /// Null when the host is not a `Game`, or there is none.
    static Ref<Game> Instance() { return dynamic_cast<Game*>(InstanceOrvex()); }

    // The managers, each a field of the instance.
    static Ref<GameStateMachine> State() { return Instance()->m_gameState; }
    static Ref<InventoryPelluna> Inventory() { return Instance()->m_inventory; }
    static Ref<OfferManager> Offers() { return Instance()->m_offers; }
    static Ref<MissionManager> Missions() { return Instance()->m_missionManager; }
    static Ref<AchievementManager> Achievements() { return Instance()->m_achievementManager; }
    static Ref<::ClamChallengeManager> ClamChallengeManager() { return Instance()->m_clamChallengeManager; }
    static Ref<::MinigameManager> MinigameManager() { return Instance()->m_minigame; }
    static OnboardingManagerPelluna& Onboarding() { return *Instance()->m_onboarding; }
    static Ref<EntityManager> Entities() { return Instance()->m_entities; }
    static Ref<ParticleManager> Particles() { return Instance()->m_particles; }
    static Ref<::Fluid> Fluid() { return Instance()->m_fluid; }
    static Ref<::FishPartFactory> FishPartFactory() { return Instance()->m_fishPartFactory; }
    static Ref<FishExpressionManager> ExpressionManager() { return Instance()->m_expressionManager; }
    static Ref<GameCamera> Camera() { return Instance()->m_camera; }
    /// The run's player fish; null outside a run.
    static Ref<Fish> Player() { return Instance()->m_player; }
    /// The level generator that the run state holds.
    static Ref<::Level> Level();
    /// The aquarium that the home state holds.
    static Ref<::Aquarium> Aquarium();
    static Ref<::AquariumBackground> AquariumBackground();
    /// Null until the interface is set up, or when the root is not the game's own.
    static Ref<::UI> Ui();
    static Ref<MusicManager> Music() { return Instance()->m_musicMan; }
    static Ref<EffectsManager> Effects() { return Instance()->m_effectsMan; }
    static ::InputControl& InputControl() { return *Instance()->m_input; }
    static OrientationChanger& Orientation() { return *Instance()->m_orientation; }
    static AutoResolutionHandler& AutoResolution() { return *Instance()->m_autoResolution; }
    static ::Quality& Quality() { return *Instance()->m_quality; }
    static ::GiftManager& GiftManager() { return *Instance()->m_giftManager; }
    static ::CustomNameManager& CustomNameManager() { return *Instance()->m_customNameManager; }
    /// The game's own `FileManager`, of the zone photos; `FileManager()` stays the framework's, of named stores.
    static ::FileManager& GameFileManager() { return *Instance()->m_photoFiles; }
    static ::ZarnHaptic& ZarnHaptic() { return *Instance()->m_zarnHaptic; }
    /// What the player is told about the save, and its daily backups.
    static SaveNoticeBoard& SaveNotices() { return *Instance()->m_saveNotices; }
    static Ref<::TextSpriteManager> TextSpriteManager() { return Instance()->m_textSpriteManager; }
    static Ref<::ItemEffects> ItemEffects() { return Instance()->m_itemEffects; }
    static Ref<GameFlowTesting> FlowTesting() { return Instance()->m_flowTesting; }
    /// The loaded "gameSave" record.
    static GameSaveData& GameSaveState();
    /// The live-event feature when it is the game's own, else null.
    static LiveEventPelluna* LiveEvents();
    /// Looked up among the features on first use, and then kept.
    static LeagueManagerFeature* WeeklyLeague();

    Ref<SceneObject> AppsFlyerEventsTemplate() const { return m_appsFlyerEventsTemplate; }
    Ref<::SlomoDefinesType> SlomoDefines() const { return m_slomoDefines; }
    SlowMoControlPelluna& SlowMoEffect() { return *m_slowMo; }

    // The run's fish and the game's flow.
    /// The saved choice when it is still owned and in the catalogue, else the starting fish.
    std::string GetSelectedCharacter();
    /// Saves without a flush and asks for a cloud save; an id that is not in the catalogue changes nothing.
    void SetSelectedCharacter(const std::string& id);
    void SetPlayer(Ref<Fish> fish);
    /// Only in the run and the prize states.
    void SetGamePaused(bool paused);
    bool GamePaused() const { return m_gamePaused; }
    int GetGameSeed();
    void ResetGamePositions();
    void ResetAudioSession();
    void UpdateSound();
    static constexpr const char* SKU() { return "google"; }
    bool AndroidAllowSharing() const { return true; }
    bool IsChinese() const { return m_isChinese; }
    void SetIsChinese(bool chinese) { m_isChinese = chinese; }
    /// An on/off switch of an older version: only a stored OFF is off.
    static bool IsLegacyGameOptionOn(const std::string& key);
    /// What a volume option's share, 0 to 1, is heard as.
    static float PerceivedVolume(float share);
    /// The option volumes, 0 to 1, linear.
    float GetCurrentMusicVolume();
    float GetCurrentSoundVolume();

    // The water's quality and the screen's shape.
    /// Rebuilds the camera, the water and the home's skin for a new render size; nothing for the launch's first.
    void ReInitResolutionDependentItems(int width, int height, bool onInit);
    /// Rebuilds the water for the present tier, then tells the camera.
    Sequence QualityUpdate();
    /// Finds the highest tier that keeps the frame rate, from the lowest up.
    Sequence SequenceQualityTest();

    // What the framework asks of the game.
    bool IsInExitState() override;
    bool CanUpdateZarnowCentralClient() override;
    bool CanInterruptPlay() override;
    bool CanShowZarnNews() override;
    bool IsPlayerReadyForEvents() override;
    std::shared_ptr<UserProfileData::CustomDataBase> GetCustomLeagueProfileData() override;
    int GetPlacingPrize(int leagueRank, int placing, int totalRows) override;
    Ref<::Camera> GetUICamera() override;
    std::string GetRemoteConfigSupportString() override { return ""; }

protected:
    // Start-up, in the host's order.
    std::unique_ptr<::PlayerOptions> PlayerOptionsCreate() override;
    std::shared_ptr<TitleConfigBase> CreateLeagueTitleConfig() override;
    Sequence CoGamePreInit() override;
    void OnPostFeaturesInit() override;
    void InitSound() override;
    Sequence CoLoadGame() override;
    void OnGameLoadUpdate(float prog) override;
    void OnGameLoadComplete() override;

    // The loops and the app's comings and goings.
    void OnGameUpdate() override;
    void OnGameLateUpdate() override;
    void OnGameUpdateFixed() override;
    void OnLeavingApp() override;
    void OnReturningToApp() override;
    void OnCurrentSoundSettingsApplied() override;

    // The game queries and cloud save.
    BoolEventArgs OrvexQueryIsInGame(const GameFeatureArgs* args) override;
    std::shared_ptr<CloudSaveData> BuildCloudSaveData(const GameFeatureArgs* args) override;
    std::shared_ptr<CloudSaveData> SerialiseCloudSaveData(const GameFeatureArgs* args) override;
    bool ShouldAllowCloudSave(const GameFeatureArgs* args) override;
    bool ShouldRestoreLastSave(const GameFeatureArgs* args) override;
    void OnApplyNewCloudData(const std::string& eventType, EventSender sender, GameFeatureArgs& args) override;
    std::string GetCloudSaveProgressDescription(const GameFeatureArgs* args);
    std::string GetCloudSaveBody(const GameFeatureArgs* args);
    std::string GetConflictDescription(const GameFeatureArgs* args);
    std::shared_ptr<SupportDataLite> CreateGameSupportData() override;

private:
    void InitGameSettings();
    void InitOnboarding();
    void SetUpAdChecks();
    void OnFirstPlay();
    void OnVersionUpdate();
    /// Empty: for what a new version must do once everything is loaded.
    void OnVersionUpdatePostInit() {}
    void OnGameReloaded();
    void OnGamesServicesLoginChanged(const std::string& eventType, EventSender sender, GameFeatureArgs& args);

    // Saves of older versions.
    void PatchSaveContainersToOrvex();
    void MigrateBestScore();

    /// Times the stretch of the load since the previous point.
    void ProfileLoad(const std::string& point);
    void ProfilePrint();
    void OnResolutionChanged(int width, int height, bool onInit);
    void BuildCameraAndQuality();
    /// Makes the water anew under the camera, for the present tier.
    void BuildFluid();
    /// Sizes the water for a screen of that aspect (width over height).
    void InitFluid(float aspect);
    Sequence MeasureTier(Ref<QualityTestAsset> scene);
    void StepTestWater(Ref<QualityTestAsset> scene);
    void ApplyTestWater(Ref<QualityTestAsset> scene);

    Ref<SceneObject> m_appsFlyerEventsTemplate;
    Ref<EntityManager> m_entities;
    Ref<ParticleManager> m_particles;
    Ref<Splash> m_loadingScreen;
    Ref<::Fluid> m_fluid;
    Ref<::UI> m_uiTemplate;
    Ref<::MinigameManager> m_minigame;
    Ref<GameCamera> m_camera;
    Ref<MusicManager> m_musicMan;
    Ref<::TextSpriteManager> m_textSpriteManager;
    Ref<Fish> m_player;
    std::unique_ptr<::ZarnHaptic> m_zarnHaptic;
    std::unique_ptr<::CustomNameManager> m_customNameManager;
    std::unique_ptr<::FileManager> m_photoFiles;
    std::unique_ptr<SlowMoControlPelluna> m_slowMo;
    std::unique_ptr<OrientationChanger> m_orientation;
    std::unique_ptr<AutoResolutionHandler> m_autoResolution;
    Ref<GameStateMachine> m_gameState;
    Ref<InventoryPelluna> m_inventory;
    Ref<OfferManager> m_offers;
    Ref<MissionManager> m_missionManager;
    Ref<AchievementManager> m_achievementManager;
    Ref<::ClamChallengeManager> m_clamChallengeManager;
    Ref<::FishPartFactory> m_fishPartFactory;
    Ref<FishExpressionManager> m_expressionManager;
    std::unique_ptr<OnboardingManagerPelluna> m_onboarding;
    std::unique_ptr<::InputControl> m_input;
    std::unique_ptr<::Quality> m_quality;
    Ref<GameFlowTesting> m_flowTesting;
    std::unique_ptr<GameFlowTesting> m_defaultFlowTesting;  ///< When the template gives none.
    std::unique_ptr<StateSaveContainer<GameSaveData>> m_stateSaveContainer;
    std::unique_ptr<::GiftManager> m_giftManager;
    std::unique_ptr<SaveNoticeBoard> m_saveNotices;
    Ref<EffectsManager> m_effectsMan;
    Ref<::SlomoDefinesType> m_slomoDefines;
    std::vector<std::string> m_loadLogs;
    std::optional<std::chrono::steady_clock::time_point> m_profileStart;
    BoolEventArgs m_isInGameArgs{false};
    bool m_isChinese = false;
    bool m_gamePaused = false;
    float m_lastTierFrameTime = 0;  ///< Seconds, the mean of the last tier that the quality test measured.
    Ref<::ItemEffects> m_itemEffects;
};
