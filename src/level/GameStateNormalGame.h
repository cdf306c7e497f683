#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/states/GameStateBase.h"
#include "level/PowerupDefinition.h"
#include "level/generator/TemplatePickup.h"
#include "level/run/Scoring.h"
#include "services/adverts/AdOfferTimingConfig.h"

class Fish;
class FluidParams;
class Level;
class SceneObject;
class SlowMoProps;
class UICombo;
class Texture;
class UIInGame;

/// The run: one endless climb of the player fish through the level, from the opening sequence to its death.
///
/// The state owns the two levels (the normal one and the short first-play one), the run's score, the combo display,
/// the shield and magnet bubbles and the HUD. Every collected pickup arrives in `Collect`, which turns it into points,
/// currencies, combos and powerups. At death `ModeFail` banks the run and goes on to the results (or, after the very
/// first run, home).
class GameStateNormalGame : public GameStateBase {
public:
    static constexpr const char* ID = "IN_GAME";
    static constexpr int MIN_COMBO = 10;
    static constexpr int MIN_COMBO_TUTE = 10000;
    static constexpr float COMBO_TIME = 1.0f;
    static constexpr int MAX_COMBO = 5;
    static constexpr float NO_TOUCH_TUTORIAL_THRESHOLD = 0.0f;
    static constexpr float SCREENIE_CAM_Y_OFFSET = -1.0f;
    static constexpr float SCREENIE_CAM_Z_OFFSET = -10.0f;
    /// How much of the zone's inks fades a frame once the run has ended and the view stands still behind the results.
    static constexpr float RESULTS_INK_FADE = 0.016f;
    /// How much of the thin ink of the home's water is taken out as it goes on above the view in an upright window's
    /// first seconds of a run (see `OnEnter`).
    static constexpr float SET_OFF_ABOVE_THIN_UPRIGHT = 0.5f;
    /// The longest wait, in seconds, for a rewarded advert still loading before the pre-run offer.
    static constexpr float m_maxVideoWaitForLoad_NewGame = 2.0f;
    /// Screen heights (from the bottom) of the touch zones: below the first, the fish is steered; between the other
    /// two, a touch stops the game to show how to steer.
    static constexpr float CONTROL_ZONE_TOP = 0.22f;
    static constexpr float FORBIDDEN_ZONE_BOTTOM = 0.5f;
    static constexpr float FORBIDDEN_ZONE_TOP = 0.85f;
    /// Points that end the first play's lesson in collecting.
    static constexpr int TUTORIAL_TARGET_SCORE = 40;

    /// What `Collect` needs to know of a pickup.
    struct CollectedPickup {
        TemplatePickup::PickupType type = TemplatePickup::PickupType::STAR;
        int value = 1;                     ///< The template's value: the fish glows a tenth of it.
        bool multiplied = false;           ///< It passed the multiplier bar, and counts twice in a combo.
        bool clusterMember = false;        ///< A part of a mission cluster, not the cluster itself.
        bool chainLinkBeforeLast = false;  ///< A link of a mission chain that is not its last.
        std::string zoneId;
        Vec3 position{0};
    };

    GameStateNormalGame();
    void Describe(Fields& fields) override;

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateState() override;
    /// Pauses with the pause screen, unless an offer or a dialog is up.
    void OnReturnToApp() override;
    void Collect(LevelEntPickup& pickup, int amount) override;
    /// A fish still swimming dies.
    void OnCloudSaveRestored() override;

    /// The machine passes the player's death here, after it has forgotten the fish.
    void OnPlayerDie(Fish& fish);
    /// Refused, with false, before the opening allows it, or when pausing without a fish.
    bool SetPaused(bool paused, bool controlPauseScreen);
    float GetLevelSpeed() const;
    void SkipToHome();

    // Collecting, combos and powerups.
    void CollectPickup(const CollectedPickup& pickup, int amount);
    void AddStarPoints(const CollectedPickup* pickup, int amount);
    void ResetComboTime(int prevCombo);
    void StartComboTimer();
    void FinalizeCombo();
    void ActivatePowerup(TemplatePickup::PickupType type);
    void DeactivatePowerup(PowerupDefinition powerup, const FluidParams* fluidParams = nullptr);
    /// Which powerup the level may spawn now.
    PowerupDefinition GetValidPowerup();
    /// The secret shell between a binary hazard's halves.
    void CollectSecretCurrency(Vec3 position);
    void CollectZoneScreenShot(const std::string& zoneId);
    void OnZoneScreenShot(const Texture& photo);
    void OnZonePhoto(const Texture* photo);
    /// The shield's and the magnet's bubbles, while their powerups run.
    void ShowPowerupBubbles(bool show);
    /// Despawns every spawned pickup of that kind.
    void ClearPickups(TemplatePickup::PickupType type);
    /// Despawns the pickups more than 12 above the camera.
    void DespawnPickups();
    void DoSequenceMissionUICycle();
    void DoWrongSequenceShapeUIRoutine();

    // The openings.
    Sequence SequenceFirstPlay();
    Sequence SequenceNormalPlay(bool isMissionActive);
    /// Starts the pre-run offer of a powerup for a rewarded advert, when one is due and ready, without waiting for it.
    void OfferAdvertPowerup(bool isMissionActive);
    /// The offer's card, from its delay until it has gone.
    Sequence ShowAdvertPowerupScreen(bool missionActive, float delay,
                                     std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot);
    /// The run's shells, gems and event tokens, for the home to present on its entry.
    void HandSessionRewardsHome();
    /// A rewarded advert fetched ahead for the offer after the run, when it is due.
    void PreparePostGameAdvert();
    /// The offer of a powerup for one press; nothing in the run starts it yet.
    Sequence ShowNoAdvertPowerupScreen(bool missionActive, float delay);
    /// The fish whose mission this run plays: the player's, or the random pick for the changing fish.
    static std::string MissionFishId();
    /// One of the four powerups, switched on, with uses left.
    static bool IsPowerupOwnedAndEnabled(const std::string& itemId, int usesLeft);
    /// The player option that switches the powerup of that item on or off; empty for another item.
    static std::string PowerupOption(const std::string& itemId);
    /// The powerup pickup of a powerup item; TOTAL for another item.
    static TemplatePickup::PickupType PowerupPickupType(const std::string& itemId);

    /// The combo level of a count: count / minimum + 1, at most five.
    int ComboLevel(int count) const;
    /// The bonus of a finished combo: its count times its multiplier, which is count / 10 + 1 and five above 49.
    static int ComboMultiplier(int count);

    Scoring& Score() { return m_score; }
    Ref<::Level> Level() const { return m_level; }
    Ref<::Level> GetNormalLevel() const { return m_levelNormal; }
    Ref<UIInGame> UiInGame() const { return m_uiInGame; }
    Ref<UICombo> Combo() const { return m_combo; }
    float ComboTimer() const { return m_comboTimer; }
    int ComboCount() const { return m_comboCount; }
    bool DoingComboCountdown() const { return m_doComboCountdown; }
    int SessionStarsCollected() const { return m_sessionStarsCollected; }
    int SessionGems() const { return m_sessionGems; }
    int SessionEventCurrency() const { return m_sessionEventCurrency; }
    bool CanPause() const { return m_canPause; }
    void SetCanPause(bool canPause) { m_canPause = canPause; }
    bool ShowingPauseScreen() const { return m_showingPauseScreen; }
    bool DoingFirstPlay() const { return m_doingFirstPlaySequence; }
    bool PassedFirstControls() const { return m_passedFirstControls; }
    bool IntroSequenceRunning() const { return m_introSequence.IsRunning(); }
    bool FrenzyPowerupActive() const { return m_frenzyPowerupActive; }
    bool MultiplierPowerupActive() const { return m_multiplierPowerupActive; }
    bool ShieldPowerupActive() const { return m_shieldPowerupActive; }
    bool MagnetPowerupActive() const { return m_magnetPowerupActive; }
    Ref<SceneObject> ShieldObject() const { return m_shield; }
    Ref<SceneObject> MagnetObject() const { return m_magnet; }

    /// The level of the current run: one of the two.
    Ref<::Level> m_level;
    /// Which powerups are running; the level, the pickups and the fish read them directly.
    bool m_frenzyPowerupActive = false;
    bool m_multiplierPowerupActive = false;
    bool m_shieldPowerupActive = false;
    bool m_magnetPowerupActive = false;

private:
    Sequence ModeFail();
    /// The rest of the first play, from the moment the fish may steer.
    void UpdateTouchZones();
    void AttachBubble(Ref<SceneObject> bubble);
    void DetachBubble(Ref<SceneObject> bubble);
    void SpawnShieldUp();
    void SetPowerupFluid();
    void UpdatePrizeReminders();
    void WriteSessionStats();

    // Set on the state's asset.
    Ref<SceneObject> m_levelBlueprint;
    Ref<SceneObject> m_levelFirstPlayBlueprint;
    Ref<SlowMoProps> m_shieldExplode;
    std::string m_comboResource;
    Ref<SceneObject> m_shieldBlueprint;
    Ref<SceneObject> m_magnetBlueprint;

    Ref<::Level> m_levelNormal;
    Ref<::Level> m_levelFirstPlay;
    Scoring m_score;
    Ref<UICombo> m_combo;
    Ref<UIInGame> m_uiInGame;
    std::string m_photoZone;  ///< The zone whose photo is being taken.
    SequenceHandle m_sequenceMissionUICycleRoutine;
    SequenceHandle m_sequenceMissionsWrongShapeRoutine;
    int m_comboCount = 0;
    int m_minCombo = MIN_COMBO;
    float m_comboTimer = 0;
    bool m_doComboCountdown = false;
    int m_sessionStarsCollected = 0;
    float m_noTouchTimer = 0;
    bool m_showingPauseScreen = false;
    bool m_canPause = false;
    SequenceHandle m_introSequence;
    SequenceHandle m_advertPowerupSequence;
    Ref<SceneObject> m_shield;
    Ref<SceneObject> m_magnet;
    bool m_passedFirstControls = false;
    bool m_doingFirstPlaySequence = false;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    std::map<std::string, int> powerupPriority;
    int m_sessionGems = 0;
    int m_sessionEventCurrency = 0;
};
