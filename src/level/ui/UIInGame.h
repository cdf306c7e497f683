#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"
#include "level/PowerupDefinition.h"

class CanvasGroup;
class EntityParticle;
struct CatalogItemDefinition;
class GameStateNormalGame;
class Image;
class Label;
struct MissionInstance;
class MultiplierBar;
class RectTransform;
class Slider;
class SlowMoProps;
class Sprite;
class UIButtonPelluna;
class UIFrenzy;
class UIPopupManager;
class UITallyText;

/// The run's screen: the info bar with the score and the best, the tallies of what the run has gathered, the banners,
/// the steering hint, the powerup bars, the pop-ups and the pause screen.
///
/// The state calls `Init` once and `OnEnter` at every run; the opening shows it (`Show`) and the death slides the info
/// bar away. While the first play teaches steering, the state reports every frame where the finger is, and a finger in
/// the wrong place (or none) stops the game until the finger is back at the bottom.
class UIInGame : public UiScreenLegacy {
public:
    static constexpr float m_tutorialTime = 0.75f;
    static constexpr float m_objectiveTime = 4.0f;
    static constexpr float ICON_ON_ALPHA = 1.0f;
    static constexpr float ICON_OFF_ALPHA = 0.25f;
    static constexpr float POWERUP_PANEL_MOVE_TIME = 0.75f;
    static constexpr float POWERUP_PANEL_SHOW_DELAY = 1.0f;

    void Describe(Fields& fields) override;
    using UiScreenLegacy::Init;
    void Init(GameStateNormalGame& parent);
    void Show() override;
    void Hide() override;
    void OnEnter() override;
    void HideAll();

    void SetScore(int value, bool instant, Action<> onComplete = {});
    void UpdateCurrency(const std::string& code, int value);
    void ActivatePowerup(PowerupDefinition powerup);
    void DeactivatePowerup(PowerupDefinition powerup);
    void OnPlayerDie();
    void TransitionOut();
    /// The banner of a newly entered zone, named after its catalogue item.
    void ShowNewZone(const CatalogItemDefinition& zoneItem);

    // The openings.
    void ShowControlsTutorial();
    void HideControlsTutorial();
    void DoTutorialPause();
    void UnpauseTutorial();
    void SetTouchingControlZone(bool touching);
    void SetTouchingForbiddenZone();
    void ForceTutorialPause() { DoTutorialPause(); }
    float TutorialTimer() const { return m_tutorialTimer; }
    bool DoingTutorialPause() const { return m_doingTutorialPause; }
    bool ShowingControlTutorial() const { return m_showingControlTutorial; }
    /// Four seconds of one objective banner.
    Sequence ShowObjective(std::string term);
    void HideScore();
    void ShowBest(bool show);
    void DoScoreTutorial1();
    void DoScoreTutorial2();

    // The pause screen.
    void SetPaused(bool paused);
    void DoClickedPause();
    void DoClickedResume();
    void DoClickQuit();
    void OnChangeHaptics(float value);
    void OnMusicSliderStarted() {}
    void OnMusicSliderChanged(float value);
    void OnSfxSliderStarted();
    void OnSFXSliderChanged(float value);
    void OnSFXSliderEnded();
    void OnButtonShieldPowerup();
    void OnButtonMagnetPowerup();
    void OnButtonFrenzyPowerup();
    void OnButtonMultiplierPowerup();
    void SetupPowerupInventoryPauseMenu();
    void HidePowerupInventoryPauseMenu();
    void UpdatePowerupText(const std::string& itemId, const std::string& text);

    // The powerup bar of a run's start.
    void InitPowerupInventory(const std::string& itemId, int count);
    void AdjustPowerupCount(const std::string& itemId, int count);
    Sequence ShowPowerupInventory();
    Sequence HidePowerupInventory();

    /// The HUD of the run state; null before the game has one.
    static Ref<UIInGame> OfRun();
    /// Spins the icon through the sequence mission's shapes like a slot machine and lands on the needed one.
    static Sequence CycleShapeIcons(Ref<Image> icon);

    // The mission icon.
    void ShowMissionIcon();
    /// Where the mission card shrinks to.
    Vec3 GetMissionIconPos() const;
    void UpdateMissionProgress(const MissionInstance& mission);
    void ResetSessionProgress();
    Sequence DoSequenceMissionUICycle();
    Sequence DoWrongSequenceShapeUIRoutine();
    Ref<SceneObject> MissionBacking() const { return m_missionBacking; }
    Ref<EntityParticle> MissionAttract() const { return m_missionAttract; }
    /// Where the mission card sits on the pause screen.
    Ref<SceneObject> PauseMenuMissionPos() const { return m_powerupBarEndPosPauseMenu; }
    float MissionRingTarget() const { return m_missionProgressSessionTarget; }

    Ref<UITallyText> Score() const { return m_score; }
    Ref<UIPopupManager> PopupManager() const { return m_popupManager; }
    Ref<CanvasGroup> PauseScreen() const { return m_pauseScreen; }
    Ref<SceneObject> PauseButton() const { return m_pauseButton; }
    Ref<::MultiplierBar> MultiplierBar() const { return m_multiplierBar; }
    Ref<UIFrenzy> FrenzyBar() const { return m_frenzyBar; }
    Ref<CanvasGroup> Objective() const { return m_objective; }
    Ref<CanvasGroup> ControlsInfo() const { return m_controlsInfo; }
    Ref<SceneObject> PowerupInventoryBar() const { return m_powerupInventoryBar; }
    Ref<SceneObject> PowerupInventoryBarPauseMenu() const { return m_powerupInventoryBarPauseMenu; }
    Ref<Label> BestScore() const { return m_bestScore; }

protected:
    void Update() override;

private:
    /// The four powerups in the order of their bars: shield, frenzy, multiplier, magnet.
    struct PowerupSlot {
        const char* itemId;
        const char* option;
        Ref<UITallyText> inGameCount;
        Ref<Image> inGameIcon;
        Ref<Label> pauseCount;
        Ref<Image> pauseIcon;
    };
    std::array<PowerupSlot, 4> Slots() const;
    void FlipPowerupOption(const char* option);
    void SetIconAlphas();
    void FadeTallyInAndOut(Ref<CanvasGroup> group);
    void SetupMissionIcon();
    void TurnSessionRingToSavedEnd();
    void OnMissionIncrement();
    void OnMissionComplete();
    void PulseMissionIcon();
    void PlayMissionAttract();
    void UpdateMissionRing();
    void FadeGroup(Ref<CanvasGroup> group, float alpha, float time, float delay, bool deactivate, bool unscaled);

    Ref<GameStateNormalGame> m_parent;
    Ref<UITallyText> m_score;
    Ref<CanvasGroup> m_currency;
    Ref<UITallyText> m_currencyText;
    Ref<Image> m_currencyIcon;
    Ref<CanvasGroup> m_currencyEvent;
    Ref<UITallyText> m_currencyEventText;
    Ref<Image> m_currencyIconEvent;
    /// The running live event's token, or nothing.
    static Ref<Sprite> EventCurrencyIcon();
    Ref<Sprite> m_softCurrencyIcon;
    Ref<Sprite> m_premiumCurrencyIcon;
    Ref<Label> m_bestScore;
    Ref<UIPopupManager> m_popupManager;
    Ref<CanvasGroup> m_pauseScreen;
    Ref<SceneObject> m_pauseButton;
    Ref<SlowMoProps> m_unpause;
    Ref<UIButtonPelluna> m_resumePlayButton;
    Ref<SceneObject> m_quitButton;
    Vec2 m_originalScorePos{0};
    Vec3 m_originalPowerupPanelPos{0};
    Ref<RectTransform> m_infoBar;
    Ref<CanvasGroup> m_objective;
    Ref<SceneObject> m_missionBacking;
    Ref<Image> m_missionIcon;
    Ref<SceneObject> m_missionIconObject;
    Ref<Image> m_missionProgressSaved;
    Ref<Image> m_missionProgressSession;
    Ref<SceneObject> m_missionTransform;
    Ref<EntityParticle> m_missionAttract;
    float m_missionProgressSessionTarget = 0;
    std::shared_ptr<MissionInstance> m_mission;
    Ref<Label> m_objectiveText;
    Ref<CanvasGroup> m_controlsInfo;
    Ref<SceneObject> m_hapticsObject;
    Ref<Slider> m_hapticsToggle;
    Ref<SceneObject> m_allToggleObjects;
    Ref<Slider> m_musicSlider;
    Ref<Slider> m_sfxSlider;
    Ref<::MultiplierBar> m_multiplierBar;
    Ref<UIFrenzy> m_frenzyBar;
    Ref<SceneObject> m_powerupInventoryBar;
    Ref<UITallyText> m_shieldInventoryText, m_frenzyInventoryText, m_multiInventoryText, m_magnetInventoryText;
    Ref<SceneObject> m_powupBarStartPos;
    Ref<SceneObject> m_powerupBarEndPos;
    Ref<Image> m_shieldInventoryIconInGame, m_multiInventoryIconInGame, m_frenzyInventoryIconInGame,
        m_magnetInventoryIconInGame;
    Ref<CanvasGroup> m_newZone;
    Ref<Label> m_newZoneName;
    float m_tutorialTimer = 0;
    bool m_touchingControlZone = false;
    bool m_doingTutorialPause = false;
    bool m_showingControlTutorial = false;
    SoundHandle m_sfxSliderSound;
    Ref<SceneObject> m_powerupInventoryBarPauseMenu;
    Ref<SceneObject> m_powerupBarEndPosPauseMenu;
    Ref<SceneObject> m_powerupBarEndPosPauseMenuWithMission;
    Ref<Image> m_shieldInventoryIcon, m_frenzyInventoryIcon, m_multiInventoryIcon, m_magnetInventoryIcon;
    Ref<Label> m_shieldInventoryTextPause, m_frenzyInventoryTextPause, m_multiInventoryTextPause,
        m_magnetInventoryTextPause;
};
