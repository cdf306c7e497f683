/*
 * Runs the screen shown during a run: score, currency tallies, powerup bars, banners, the steering
 * lesson and the pause menu. Init records the layout, OnEnter clears what an earlier run left
 * behind, and Show listens to the inventory's currency event until Hide stops it. Pause, resume
 * and quit go through the parent state, while the sliders and toggles write to the player options
 * themselves. Fades are tweens held by the group they change, so code that restarts one first
 * cancels the tweens already on that group.
 */
#include "level/ui/UIInGame.h"
#include "live/events/LiveEventPelluna.h"

#include <array>
#include <cmath>
#include <string>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "foundation/time/SlowMoProps.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/ui/UI.h"
#include "level/GameStateNormalGame.h"
#include "level/run/HapticExtentions.h"
#include "level/ui/MultiplierBar.h"
#include "level/ui/UIFrenzy.h"
#include "level/ui/UIMission.h"
#include "level/ui/UIPopup.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/haptics/ZarnHaptic.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITallyText.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"

REGISTER_TYPE(UIInGame);

namespace {

constexpr float INFO_BAR_TIME = 0.5f;
constexpr float HINT_FADE_TIME = 0.25f;
/// The gap the lesson leaves between the score it shows and the banner under it, in the screen's units: the score
/// swells by a fifth as it counts, and stays clear of the banner then too.
constexpr float SCORE_OVER_BANNER_GAP = 12.0f;

/// What a volume slider's 0 to 100 is heard as.
float Gain(float value) { return std::pow(value / 100.0f, 3.0f); }

// No game, no player and a fish that is not spawned all count as not alive, so callers need no
// checks of their own.
bool FishAlive() {
    const Ref<Fish> fish = Game::Instance() ? Game::Player() : nullptr;
    return fish && fish->IsSpawned();
}

// Accepts an empty reference, since some of the fields, such as m_missionBacking, are not
// registered as required.
void SetActive(Ref<SceneObject> object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->Owner()->SetActive(active);
}

}  // namespace

void UIInGame::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_score", m_score);
    fields.Required("m_currency", m_currency);
    fields.Required("m_currencyText", m_currencyText);
    fields.Required("m_currencyIcon", m_currencyIcon);
    fields.Required("m_currencyEvent", m_currencyEvent);
    fields.Required("m_currencyEventText", m_currencyEventText);
    fields.Required("m_currencyIconEvent", m_currencyIconEvent);
    fields.Required("m_softCurrencyIcon", m_softCurrencyIcon);
    fields.Required("m_premiumCurrencyIcon", m_premiumCurrencyIcon);
    fields.Required("m_bestScore", m_bestScore);
    fields.Required("m_popupManager", m_popupManager);
    fields.Required("m_pauseScreen", m_pauseScreen);
    fields.Required("m_pauseButton", m_pauseButton);
    // Not marked as required, so SetPaused tests it before starting the slow motion. Init treats
    // m_missionAttract the same way.
    fields("m_unpause", m_unpause);
    fields.Required("m_resumePlayButton", m_resumePlayButton);
    fields.Required("m_quitButton", m_quitButton);
    fields.Required("m_infoBar", m_infoBar);
    fields.Required("m_objective", m_objective);
    fields("m_missionBacking", m_missionBacking);
    fields("m_missionIcon", m_missionIcon);
    fields("m_missionIconObject", m_missionIconObject);
    fields("m_missionProgressSaved", m_missionProgressSaved);
    fields("m_missionProgressSession", m_missionProgressSession);
    fields("m_missionTransform", m_missionTransform);
    fields("m_missionAttract", m_missionAttract);
    fields.Required("m_objectiveText", m_objectiveText);
    fields.Required("m_controlsInfo", m_controlsInfo);
    fields.Required("m_hapticsObject", m_hapticsObject);
    fields.Required("m_hapticsToggle", m_hapticsToggle);
    fields.Required("m_allToggleObjects", m_allToggleObjects);
    fields.Required("m_musicSlider", m_musicSlider);
    fields.Required("m_sfxSlider", m_sfxSlider);
    fields.Required("m_multiplierBar", m_multiplierBar);
    fields.Required("m_frenzyBar", m_frenzyBar);
    fields.Required("m_powerupInventoryBar", m_powerupInventoryBar);
    fields.Required("m_shieldInventoryText", m_shieldInventoryText);
    fields.Required("m_frenzyInventoryText", m_frenzyInventoryText);
    fields.Required("m_multiInventoryText", m_multiInventoryText);
    fields.Required("m_magnetInventoryText", m_magnetInventoryText);
    fields.Required("m_powupBarStartPos", m_powupBarStartPos);
    fields.Required("m_powerupBarEndPos", m_powerupBarEndPos);
    fields.Required("m_shieldInventoryIconInGame", m_shieldInventoryIconInGame);
    fields.Required("m_multiInventoryIconInGame", m_multiInventoryIconInGame);
    fields.Required("m_frenzyInventoryIconInGame", m_frenzyInventoryIconInGame);
    fields.Required("m_magnetInventoryIconInGame", m_magnetInventoryIconInGame);
    fields.Required("m_newZone", m_newZone);
    fields.Required("m_newZoneName", m_newZoneName);
    fields.Required("m_powerupInventoryBarPauseMenu", m_powerupInventoryBarPauseMenu);
    fields.Required("m_powerupBarEndPosPauseMenu", m_powerupBarEndPosPauseMenu);
    fields.Required("m_powerupBarEndPosPauseMenuWithMission", m_powerupBarEndPosPauseMenuWithMission);
    fields.Required("m_shieldInventoryIcon", m_shieldInventoryIcon);
    fields.Required("m_frenzyInventoryIcon", m_frenzyInventoryIcon);
    fields.Required("m_multiInventoryIcon", m_multiInventoryIcon);
    fields.Required("m_magnetInventoryIcon", m_magnetInventoryIcon);
    fields.Required("m_shieldInventoryTextPause", m_shieldInventoryTextPause);
    fields.Required("m_frenzyInventoryTextPause", m_frenzyInventoryTextPause);
    fields.Required("m_multiInventoryTextPause", m_multiInventoryTextPause);
    fields.Required("m_magnetInventoryTextPause", m_magnetInventoryTextPause);
    fields.Callable("DoClickedPause", this, &UIInGame::DoClickedPause);
    fields.Callable("DoClickedResume", this, &UIInGame::DoClickedResume);
    fields.Callable("DoClickQuit", this, &UIInGame::DoClickQuit);
    fields.Callable("OnChangeHaptics", this, &UIInGame::OnChangeHaptics);
    fields.Callable("OnMusicSliderStarted", this, &UIInGame::OnMusicSliderStarted);
    fields.Callable("OnMusicSliderChanged", this, &UIInGame::OnMusicSliderChanged);
    fields.Callable("OnSfxSliderStarted", this, &UIInGame::OnSfxSliderStarted);
    fields.Callable("OnSFXSliderChanged", this, &UIInGame::OnSFXSliderChanged);
    fields.Callable("OnSFXSliderEnded", this, &UIInGame::OnSFXSliderEnded);
    fields.Callable("OnButtonShieldPowerup", this, &UIInGame::OnButtonShieldPowerup);
    fields.Callable("OnButtonMagnetPowerup", this, &UIInGame::OnButtonMagnetPowerup);
    fields.Callable("OnButtonFrenzyPowerup", this, &UIInGame::OnButtonFrenzyPowerup);
    fields.Callable("OnButtonMultiplierPowerup", this, &UIInGame::OnButtonMultiplierPowerup);
}

// Ties each powerup's item id and option name to its count and icon, first in the run and then in
// the pause menu. The loops over powerups all go through this table, so a new powerup needs a row
// here, a larger array and a button handler. The rows are filled by position, so their order must
// match the struct's.
std::array<UIInGame::PowerupSlot, 4> UIInGame::Slots() const {
    return {{
        {"powerupShield", "POWERUP_ENABLED_SHIELD", m_shieldInventoryText, m_shieldInventoryIconInGame,
         m_shieldInventoryTextPause, m_shieldInventoryIcon},
        {"powerupFrenzy", "POWERUP_ENABLED_FRENZY", m_frenzyInventoryText, m_frenzyInventoryIconInGame,
         m_frenzyInventoryTextPause, m_frenzyInventoryIcon},
        {"powerupMultiplier", "POWERUP_ENABLED_MULTIPLIER", m_multiInventoryText, m_multiInventoryIconInGame,
         m_multiInventoryTextPause, m_multiInventoryIcon},
        {"powerupMagnet", "POWERUP_ENABLED_MAGNET", m_magnetInventoryText, m_magnetInventoryIconInGame,
         m_magnetInventoryTextPause, m_magnetInventoryIcon},
    }};
}

// The life of the screen.

void UIInGame::Init(GameStateNormalGame& parent) {
    m_parent = &parent;
    HideAll();
    m_score->Init();
    // Recorded before the score lesson can move the counter. Show and DoScoreTutorial2 both bring
    // it back to this place.
    m_originalScorePos = Vec2(m_score->Owner()->LocalPosition());
    m_originalPowerupPanelPos = m_powerupInventoryBar->LocalPosition();
    m_popupManager->Init();
    if (m_missionAttract) m_missionAttract->OnAllocate();
    // The counts stay hidden until InitPowerupInventory finds at least one use of the item.
    for (const PowerupSlot& slot : Slots()) SetActive(slot.inGameCount, false);
}

void UIInGame::HideAll() {
    SetActive(m_objective, false);
    SetActive(m_infoBar, false);
    SetActive(m_powerupInventoryBar, false);
}

void UIInGame::OnEnter() {
    m_score->SetTargetValueImmediate(0);
    m_multiplierBar->Hide();
    SetActive(m_pauseButton, true);
    SetActive(m_controlsInfo, false);
    SetActive(m_frenzyBar, false);
    SetActive(m_pauseScreen, false);
    // A first run that ends during one of its lesson's banners stops the lesson before it takes the banner down.
    Tween::CancelAll(m_objective);
    SetActive(m_objective, false);
    m_doingTutorialPause = false;
    m_showingControlTutorial = false;
    m_touchingControlZone = false;
    m_tutorialTimer = 0;
    const bool haptics = Game::ZarnHaptic().IsHapticEngineSupported();
    SetActive(m_hapticsObject, haptics);
    // Set without notifying, because the toggle's callback would play the button sound and write
    // the option again.
    if (haptics)
        m_hapticsToggle->SetValueWithoutNotify(Game::PlayerOptions().GetCustomOption("HAPTICS_ENABLED") ? 1.0f : 0.0f);
}

void UIInGame::Show() {
    // Paired with the removal in Hide, so currency changes reach this screen just while it is
    // shown.
    Game::Inventory()->OnSessionCurrencyUpdated.Add({this, &UIInGame::UpdateCurrency});
    // If the bar is still sliding, it carries on from where it is. Otherwise it starts displaced
    // by its own height and slides in from there.
    if (Tween::IsTweening(m_infoBar)) {
        Tween::CancelAll(m_infoBar);
    } else {
        m_infoBar->SetAnchoredPosition(Vec2(0, m_infoBar->Size().y));
    }
    m_infoBar->Owner()->SetActive(true);
    m_bestScore->SetText(StringTable::LocaliseWithInsertions("GAME/BEST", Scoring::GetBestScore()));
    for (const Ref<CanvasGroup>& group : {m_currency, m_currencyEvent}) {
        group->SetColor(Color::WHITE.WithAlpha(0));
        group->Owner()->SetActive(false);
    }
    if (const Ref<Sprite> token = EventCurrencyIcon()) m_currencyIconEvent->SetSprite(token);
    m_currencyText->SetTargetValueImmediate(0);
    m_currencyEventText->SetTargetValueImmediate(0);
    m_infoBar->TweenAnchoredPosition(Vec2(0), INFO_BAR_TIME).Ease(EaseType::OUT_CUBIC);
    m_controlsInfo->SetColor(Color::WHITE.WithAlpha(0));
    SetActive(m_newZone, false);
    SetupMissionIcon();
    // The score lesson may have moved the counter and HideScore may have switched it off, so both
    // are undone here.
    m_score->Owner()->SetLocalPosition(Vec3(m_originalScorePos, 0));
    m_score->Owner()->SetActive(true);
    // The quit button stays away until the first startup has been recorded as done.
    m_quitButton->SetActive(Game::Onboarding().HasTriggered(OnboardingTriggers::FIRST_STARTUP));
    UiScreenLegacy::Show();
}

void UIInGame::Hide() {
    if (Game::Inventory()) Game::Inventory()->OnSessionCurrencyUpdated.Remove({this, &UIInGame::UpdateCurrency});
    // Hide can come while the effects slider is still held, and its sound would otherwise play on.
    OnSFXSliderEnded();
    UiScreenLegacy::Hide();
}

void UIInGame::Update() { UpdateMissionRing(); }

// Score, currencies, powerups, zones.

void UIInGame::SetScore(int value, bool instant, Action<> onComplete) {
    if (instant) {
        m_score->SetTargetValueImmediate(value);
    } else {
        m_score->SetTargetValue(value, std::nullopt, onComplete);
    }
}

// Starts after the delay, so a fade in and a later fade out can be queued together on one group.
// With `deactivate` the object is switched off when the fade completes. `unscaled` is for fades
// that must run while the game's time is held.
void UIInGame::FadeGroup(Ref<CanvasGroup> group, float alpha, float time, float delay, bool deactivate, bool unscaled) {
    Tween tween = Tween::Alpha(group, alpha, time).Delay(delay).Unscaled(unscaled);
    if (deactivate) tween.OnComplete({group.Get(), [group] { group->Owner()->SetActive(false); }});
}

void UIInGame::FadeTallyInAndOut(Ref<CanvasGroup> group) {
    // Each change starts the cycle afresh: full after 0.2 seconds, held until 2.2, gone and
    // switched off at 4.2. Without the cancel, the fade out of an earlier change would hide the
    // new one.
    Tween::CancelAll(group);
    group->Owner()->SetActive(true);
    FadeGroup(group, 1.0f, 0.2f, 0, false, false);
    FadeGroup(group, 0.0f, 2.0f, 2.2f, true, false);
}

void UIInGame::UpdateCurrency(const std::string& code, int value) {
    // These two codes share one tally and swap its icon. "ST" shows the session's coins and uses
    // the value just to choose the manner: 1 sets the text at once, 5 counts up to it. "GM" counts
    // to the value itself. A code that matches no branch changes nothing.
    if (code == "ST" || code == "GM") {
        FadeTallyInAndOut(m_currency);
        if (code == "ST") {
            const int coins = Game::Inventory()->SessionCoins();
            if (value > 1) {
                m_currencyText->SetTargetValue(coins);
            } else {
                m_currencyText->SetTargetValueImmediate(coins);
            }
            m_currencyIcon->SetSprite(m_softCurrencyIcon);
        } else {
            m_currencyIcon->SetSprite(m_premiumCurrencyIcon);
            m_currencyText->SetTargetValue(value);
        }
    } else if (code == "EV") {
        FadeTallyInAndOut(m_currencyEvent);
        if (const Ref<Sprite> token = EventCurrencyIcon()) m_currencyIconEvent->SetSprite(token);
        m_currencyEventText->SetTargetValue(value);
    }
}

Ref<Sprite> UIInGame::EventCurrencyIcon() {
    LiveEventPelluna* events = Game::LiveEvents();
    // Null without a running event, in which case the callers leave the icon as it is.
    return events && events->IsEventActive() ? events->GetCurrencyIcon() : nullptr;
}

void UIInGame::ActivatePowerup(PowerupDefinition powerup) {
    // Two of the powerups have a bar on the HUD. The others pass through without any effect here.
    if (powerup == PowerupDefinition::FRENZY) m_frenzyBar->Activate();
    if (powerup == PowerupDefinition::MULTIPLIER) m_multiplierBar->Activate();
}

void UIInGame::DeactivatePowerup(PowerupDefinition powerup) {
    if (powerup == PowerupDefinition::FRENZY) m_frenzyBar->Deactivate();
    if (powerup == PowerupDefinition::MULTIPLIER) m_multiplierBar->Deactivate();
}

void UIInGame::OnPlayerDie() {
    // Death hides both bars at once, where DeactivatePowerup would let them fade for a second.
    m_multiplierBar->Hide();
    m_frenzyBar->Hide();
    TransitionOut();
}

void UIInGame::TransitionOut() {
    Tween::CancelAll(m_infoBar);
    const Ref<SceneObject> bar = m_infoBar->Owner();
    // The reverse of the slide in Show. The object is switched off at the end of the slide, and a
    // Show that comes earlier finds the tween running and turns the bar round from there.
    m_infoBar->TweenAnchoredPosition(Vec2(0, m_infoBar->Size().y), INFO_BAR_TIME)
        .Ease(EaseType::IN_CUBIC)
        .OnComplete({bar.Get(), [bar] { bar->SetActive(false); }});
}

void UIInGame::ShowNewZone(const CatalogItemDefinition& zoneItem) {
    m_newZoneName->SetTerm(zoneItem.DisplayName);
    Tween::CancelAll(m_newZone);
    m_newZone->Owner()->SetActive(true);
    m_newZone->SetColor(Color::WHITE.WithAlpha(0));
    // Both fades are queued now and kept apart by their delays: the name appears from second 1 to
    // 2, stays until 4, and is gone and switched off at 5.
    FadeGroup(m_newZone, 1.0f, 1.0f, 1.0f, false, false);
    FadeGroup(m_newZone, 0.0f, 1.0f, 4.0f, true, false);
}

// The steering lesson.

void UIInGame::ShowControlsTutorial() {
    // A repeated call must not restart the fade or refill the timer.
    if (m_showingControlTutorial) return;
    Tween::CancelAll(m_controlsInfo);
    m_controlsInfo->Owner()->SetActive(true);
    m_controlsInfo->SetColor(Color::WHITE.WithAlpha(0));
    // Unscaled, because DoTutorialPause shows the hint just after pausing the run.
    FadeGroup(m_controlsInfo, 1.0f, HINT_FADE_TIME, 0, false, true);
    m_tutorialTimer = m_tutorialTime;
    m_showingControlTutorial = true;
}

void UIInGame::HideControlsTutorial() {
    if (!m_showingControlTutorial) return;
    Tween::CancelAll(m_controlsInfo);
    // The fade in may have been cut short by the cancel, so the hint is set to full before it
    // fades out.
    m_controlsInfo->SetColor(Color::WHITE);
    FadeGroup(m_controlsInfo, 0.0f, HINT_FADE_TIME, 0, true, false);
    m_showingControlTutorial = false;
}

void UIInGame::DoTutorialPause() {
    // SetPaused stands last because it acts as well as answers: it is reached when the other tests
    // pass, and if it refuses, the lesson does not begin and a later call can try again.
    if (m_doingTutorialPause || !FishAlive() || !m_parent || !m_parent->SetPaused(true, false)) return;
    m_doingTutorialPause = true;
    Sound::Play("timewarpDown");
    ShowControlsTutorial();
}

void UIInGame::UnpauseTutorial() {
    if (!m_doingTutorialPause) return;
    // The fish starts from rest after the lesson instead of going on with the motion it had before
    // the pause.
    if (const Ref<Fish> fish = Game::Player()) fish->ResetVelocity();
    Sound::Play("timewarpUp");
    m_doingTutorialPause = false;
    if (m_parent) m_parent->SetPaused(false, false);
}

void UIInGame::SetTouchingForbiddenZone() {
    DoTutorialPause();
    // Makes the next touch of the control zone count as a fresh entry, which is the branch that
    // ends the pause.
    m_touchingControlZone = false;
}

void UIInGame::SetTouchingControlZone(bool touching) {
    // Tells staying from entering by the flag of the call before. Entering ends the lesson's pause
    // and hides the hint at once. Staying runs the timer down by one frame per call, so a hint
    // shown meanwhile goes away when the time is used up.
    if (touching && m_touchingControlZone) {
        if (m_tutorialTimer > 0) {
            m_tutorialTimer -= Time::Delta();
            if (m_tutorialTimer <= 0) HideControlsTutorial();
        }
    } else if (touching) {
        Logging::LogIfDebug("In control zone.");
        // The pause is lifted first, since the hint's fade out runs on scaled time.
        UnpauseTutorial();
        HideControlsTutorial();
    }
    m_touchingControlZone = touching;
}

Sequence UIInGame::ShowObjective(std::string term) {
    // The term is taken by value because the sequence goes on after the caller's string may be
    // gone. The two waits add up to m_objectiveTime: with 5 seconds, the banner is full at 1,
    // begins to fade at 4, and is gone at 5, when the sequence ends.
    Tween::CancelAll(m_objective);
    m_objective->Owner()->SetActive(true);
    m_objective->SetColor(Color::WHITE.WithAlpha(0));
    FadeGroup(m_objective, 1.0f, 1.0f, 0, false, false);
    m_objectiveText->SetTerm(term);
    co_await Seconds(m_objectiveTime - 1.0f);
    FadeGroup(m_objective, 0.0f, 1.0f, 0, true, false);
    co_await Seconds(1.0f);
}

void UIInGame::HideScore() { m_score->Owner()->SetActive(false); }

void UIInGame::ShowBest(bool show) { m_bestScore->Owner()->SetActive(show); }

void UIInGame::DoScoreTutorial1() {
    m_score->Owner()->SetActive(true);
    m_score->SetTargetValueImmediate(0);
    // Just above the banner, where the lesson points at it, and clear of its words and rim.
    const Ref<SceneObject> parent = m_score->Owner()->Parent();
    // The banner may have a different parent, so its position is brought into the space of the
    // score's parent, which is what SetLocalPosition expects.
    const Vec3 banner = parent ? parent->InverseTransformPoint(m_objective->Owner()->Position()) : Vec3(0);
    const Ref<RectTransform> bannerBox = RectTransform::Of(m_objective->Owner());
    const Ref<RectTransform> scoreBox = RectTransform::Of(m_score->Owner());
    // Half of each box, so that their edges meet before the gap is added: a banner 100 high and a
    // score 60 high give 80, and the gap makes it 92. A missing box counts as 0.
    const float above = (bannerBox ? bannerBox->Height() / 2 : 0) + (scoreBox ? scoreBox->Height() / 2 : 0);
    m_score->Owner()->SetLocalPosition(Vec3(banner.x, banner.y + above + SCORE_OVER_BANNER_GAP, 0));
}

void UIInGame::DoScoreTutorial2() {
    Tween::MoveLocal(m_score->Owner(), Vec3(m_originalScorePos, 0), 1.0f).Ease(EaseType::IN_OUT_CUBIC);
}

// The pause screen.

void UIInGame::SetPaused(bool paused) {
    const Ref<Fish> fish = Game::Player();
    if (paused) {
        // Both sliders are set without notifying. Their callbacks would store the volume again
        // and, above 0, turn the sound back on.
        m_musicSlider->SetValueWithoutNotify(
            static_cast<float>(Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME")));
        m_sfxSlider->SetValueWithoutNotify(
            static_cast<float>(Game::PlayerOptions().GetCustomOptionInt("OPTION_SFX_VOLUME")));
        m_pauseScreen->Owner()->SetActive(true);
        m_allToggleObjects->SetActive(true);
        m_pauseButton->SetActive(false);
        m_resumePlayButton->SetStateInstant("ENABLED");
        if (const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr; card && m_mission) {
            Game::Instance()->StartSequence(card->ShowMissionInfo(m_mission, UIMission::MissionUILocation::PAUSE));
        }
        // A tally that is fading out would switch itself off during the pause, so its tweens are
        // dropped before it is shown in full.
        Tween::CancelAll(m_currency);
        m_currency->Owner()->SetActive(true);
        m_currency->SetColor(Color::WHITE);
        if (LiveEventPelluna* events = Game::LiveEvents(); events && events->IsEventActive()) {
            Tween::CancelAll(m_currencyEvent);
            m_currencyEvent->Owner()->SetActive(true);
            m_currencyEvent->SetColor(Color::WHITE);
        }
        SetupPowerupInventoryPauseMenu();
        // Hidden during the pause, and brought back on resuming if there is a mission.
        SetActive(m_missionBacking, false);
        // The movement sound is paused and resumed by hand, and only for a spawned fish that has
        // one.
        if (fish && fish->IsSpawned() && fish->MovementLoop()) fish->MovementLoop()->Pause();
    } else {
        HidePowerupInventoryPauseMenu();
        m_resumePlayButton->SetStateInstant("DISABLED");
        m_allToggleObjects->SetActive(false);
        if (fish && fish->IsSpawned() && fish->MovementLoop()) fish->MovementLoop()->UnPause();
        m_pauseScreen->Owner()->SetActive(false);
        m_pauseButton->SetActive(true);
        if (m_unpause) Game::Instance()->SlowMoEffect().DoSloMo(m_unpause);
        if (const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr; card && card->IsShowing()) {
            card->HideMission(false);
        }
        SetActive(m_missionBacking, static_cast<bool>(m_mission));
        Tween::CancelAll(m_currency);
        FadeGroup(m_currency, 0.0f, 2.0f, 0, true, false);
    }
}

void UIInGame::DoClickedPause() {
    // The button asks the parent instead of pausing the screen itself. Its second argument tells
    // this pause from the lesson's, which passes false.
    if (m_parent) m_parent->SetPaused(true, true);
}

void UIInGame::DoClickedResume() {
    if (m_parent) m_parent->SetPaused(false, true);
    OnSFXSliderEnded();
}

void UIInGame::DoClickQuit() {
    if (!m_parent) return;
    // Quitting ends the run through the fish's death. The powerups are ended and the pause is
    // lifted before that, so that the death takes place in a running game.
    m_parent->DeactivatePowerup(PowerupDefinition::TOTAL);
    m_parent->SetPaused(false, true);
    if (FishAlive()) Game::Player()->Die();
}

void UIInGame::OnChangeHaptics(float value) {
    Sound::Play("uiButtonUp");
    Game::PlayerOptions().SetCustomOption("HAPTICS_ENABLED", value > 0 ? 1 : 0);
    // The buzz answers switching haptics on. Switching them off stays silent apart from the
    // button's sound.
    if (value > 0) HapticExtentions::HapticButtonEnabled(Game::ZarnHaptic());
}

void UIInGame::OnMusicSliderChanged(float value) {
    // Moving the slider above 0 also turns music on. At 0 that switch is left alone and just the
    // volume drops.
    if (value > 0) Game::PlayerOptions().SetMusic(true);
    // What is heard is the cube of the fraction, so 50 plays at 0.125, while the option keeps the
    // slider's own 50 for the next pause.
    const float volume = Gain(value);
    if (const Ref<MusicManager> music = Game::Music()) music->SetMusicVolume(volume);
    Game::PlayerOptions().SetCustomOption("OPTION_MUSIC_VOLUME", static_cast<int>(value));
    Logging::LogIfDebug("Music volume set to: {}", volume);
}

void UIInGame::OnSfxSliderStarted() {
    // One sound per drag: a second start while the first still plays would lose the handle needed
    // to stop it.
    if (!m_sfxSliderSound) m_sfxSliderSound = Sound::PlayAndRemember("sfxSlider");
}

void UIInGame::OnSFXSliderChanged(float value) {
    if (value > 0) Game::PlayerOptions().SetSoundEffects(true);
    const float volume = Gain(value);
    Sound::SetBusVolume(Sound::SFX_BUS, volume);
    // The stored value loses its fraction: 49.9 is kept as 49, though the volume was worked out
    // from 49.9.
    Game::PlayerOptions().SetCustomOption("OPTION_SFX_VOLUME", static_cast<int>(value));
    Logging::LogIfDebug("SFX volume set to: {}", volume);
}

void UIInGame::OnSFXSliderEnded() {
    // Also called from Hide and DoClickedResume, so it may run with no sound playing. Clearing the
    // handle lets the next drag start a new one.
    if (m_sfxSliderSound) m_sfxSliderSound.Stop();
    m_sfxSliderSound = {};
}

void UIInGame::FlipPowerupOption(const char* option) {
    PlayerOptions& options = Game::PlayerOptions();
    options.SetCustomOption(option, options.GetCustomOption(option) ? 0 : 1);
    // Unscaled, since the buttons are used while the run is paused. The menu is then built again
    // from the stored options, which brings the icons up to date.
    Tween::DelayedCall(this, 0.1f, {this, &UIInGame::SetupPowerupInventoryPauseMenu}).Unscaled();
}

void UIInGame::OnButtonShieldPowerup() { FlipPowerupOption("POWERUP_ENABLED_SHIELD"); }
void UIInGame::OnButtonMagnetPowerup() { FlipPowerupOption("POWERUP_ENABLED_MAGNET"); }
void UIInGame::OnButtonFrenzyPowerup() { FlipPowerupOption("POWERUP_ENABLED_FRENZY"); }
void UIInGame::OnButtonMultiplierPowerup() { FlipPowerupOption("POWERUP_ENABLED_MULTIPLIER"); }

void UIInGame::SetIconAlphas() {
    for (const PowerupSlot& slot : Slots()) {
        // The option decides the alpha of both icons, so a powerup switched off in the pause menu
        // is also dimmed in the run's bar.
        const float alpha = Game::PlayerOptions().GetCustomOption(slot.option) ? ICON_ON_ALPHA : ICON_OFF_ALPHA;
        for (const Ref<Image>& icon : {slot.inGameIcon, slot.pauseIcon}) {
            if (icon) icon->SetColor(icon->GetColor().WithAlpha(alpha));
        }
    }
}

void UIInGame::SetupPowerupInventoryPauseMenu() {
    m_powerupInventoryBarPauseMenu->SetActive(true);
    // The bar has a separate place for when there is a mission, whose card is shown on the pause
    // screen too.
    const Ref<SceneObject> place = m_mission ? m_powerupBarEndPosPauseMenuWithMission : m_powerupBarEndPosPauseMenu;
    m_powerupInventoryBarPauseMenu->SetLocalPosition(place->LocalPosition());
    for (const PowerupSlot& slot : Slots()) {
        const OwnedItemPtr item = Game::Inventory()->GetOwnedItemById(slot.itemId);
        // An item the player does not own has no entry in the inventory and is shown as "0".
        UpdatePowerupText(slot.itemId, item ? std::to_string(item->RemainingUses) : "0");
    }
    SetIconAlphas();
}

void UIInGame::HidePowerupInventoryPauseMenu() { m_powerupInventoryBarPauseMenu->SetActive(false); }

void UIInGame::UpdatePowerupText(const std::string& itemId, const std::string& text) {
    for (const PowerupSlot& slot : Slots()) {
        if (itemId == slot.itemId && slot.pauseCount) slot.pauseCount->SetText(text);
    }
}

// The powerup bar of a run's start.

void UIInGame::InitPowerupInventory(const std::string& itemId, int count) {
    for (const PowerupSlot& slot : Slots()) {
        // Takes one item per call. A count of 0 or less leaves the text hidden, as Init left it,
        // but the icons are still refreshed below.
        if (itemId != slot.itemId || count <= 0) continue;
        slot.inGameCount->Owner()->SetActive(true);
        slot.inGameCount->SetTargetValueImmediate(count);
    }
    SetIconAlphas();
}

void UIInGame::AdjustPowerupCount(const std::string& itemId, int count) {
    for (const PowerupSlot& slot : Slots()) {
        // Counts towards the new number, where InitPowerupInventory sets it at once.
        if (itemId == slot.itemId) slot.inGameCount->SetTargetValue(count);
    }
}

Sequence UIInGame::ShowPowerupInventory() {
    // Calls the base class directly, so the bar can appear before a run without the info bar, the
    // tallies or the currency listener that this screen's own Show would set up.
    UiScreenLegacy::Show();
    m_powerupInventoryBar->SetLocalPosition(m_powupBarStartPos->LocalPosition());
    m_powerupInventoryBar->SetActive(true);
    Tween::MoveLocal(m_powerupInventoryBar, m_powerupBarEndPos->LocalPosition(), POWERUP_PANEL_MOVE_TIME)
        .Ease(EaseType::IN_OUT_CUBIC);
    // Waits for the show delay, not for the slide's own duration, so whoever awaits this should
    // not count on the bar having arrived.
    co_await Seconds(POWERUP_PANEL_SHOW_DELAY);
}

Sequence UIInGame::HidePowerupInventory() {
    Tween::MoveLocal(m_powerupInventoryBar, m_powupBarStartPos->LocalPosition(), POWERUP_PANEL_MOVE_TIME)
        .Ease(EaseType::IN_OUT_CUBIC);
    // The bar must have slid out completely before it is switched off. The base class's Hide then
    // matches the Show that ShowPowerupInventory called.
    co_await Seconds(POWERUP_PANEL_MOVE_TIME);
    m_powerupInventoryBar->SetActive(false);
    UiScreenLegacy::Hide();
}
