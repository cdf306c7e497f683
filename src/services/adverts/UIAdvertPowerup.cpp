/*
 * Drives the powerup card through one sequence, ShowAdvertPowerupInfo, which blocks pausing, draws
 * a powerup, pops the card in, counts m_waitTimer down and calls HideOffer. A button press happens
 * beside that sequence and affects it by resetting m_waitTimer. The advert's answer reaches
 * OnComplete, which stores it in m_offerSucessfull for HideOffer to read when it decides whether
 * to spawn the powerup. m_runCouldPause carries the pause permission to give back at the end.
 */
#include "services/adverts/UIAdvertPowerup.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UIAdvertPowerup);

namespace {

using PickupType = TemplatePickup::PickupType;

template <class Post>
void PostAnalytics(Post post) {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        post(*analytics, UIAdvertPowerup::PLACEMENT);
}

// Null when there is no state machine, so callers test the result before using it.
Ref<GameStateNormalGame> Run() { return Game::State() ? Game::State()->StateNormal() : nullptr; }

}  // namespace

void UIAdvertPowerup::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_backing", m_backing);
    fields.Required("m_adIcon", m_adIcon);
    fields.Required("m_pickupIcon", m_pickupIcon);
    fields.Required("m_pickupFrenzyIcon", m_pickupFrenzyIcon);
    fields.Required("m_pickupMultiplierIcon", m_pickupMultiplierIcon);
    fields.Required("m_pickupSheldIcon", m_pickupSheldIcon);
    fields.Required("m_pickupMagnetIcon", m_pickupMagnetIcon);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_crossIcon", m_crossIcon);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_button", m_button);
    fields("m_inGamePosMission", m_inGamePosMission);
    fields("m_inGamePosNoMission", m_inGamePosNoMission);
    fields.Callable("OnWatchAdvertButtonPressed", this, &UIAdvertPowerup::OnWatchAdvertButtonPressed);
}

void UIAdvertPowerup::AllowPausing(bool allowed) {
    if (const Ref<GameStateNormalGame> run = Run()) run->SetCanPause(allowed);
}

Sequence UIAdvertPowerup::ShowAdvertPowerupInfo(bool missionActive, float delay,
                                                std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot) {
    co_await Seconds(delay);
    const Ref<GameStateNormalGame> run = Run();
    // Read before pausing is switched off on the next line; the other way round it would record
    // the card's own block. Without a run it is false.
    m_runCouldPause = run && run->CanPause();
    AllowPausing(false);
    m_timingSlot = std::move(slot);
    m_hiding = false;
    Show();
    SetupInfo();
    // The button stays off during the pop-in. A press in that time would set m_waitTimer to 1,
    // only for the sequence to overwrite it with 2.5 afterwards.
    m_button->SetInteractive(false);
    if (missionActive) PostAnalytics(AnalyticsExtensions::PostRewardedVideoAvailable);
    co_await Seconds(AnimateIn(missionActive));
    m_button->SetInteractive(true);
    m_waitTimer = 2.5f;
    // The countdown subtracts Time::Delta(), so it stands still in frames where that is zero. A
    // press changes the timer while this loop is waiting for the next frame.
    while (m_waitTimer > 0) {
        co_await NextFrame();
        m_waitTimer -= Time::Delta();
    }
    HideOffer();
}

UIAdvertPowerup::PickupOffers UIAdvertPowerup::ChoosePowerup(int roll) {
    // The first range holds 26 rolls, 0 to 25, and the other three hold 25 each. A roll of 50
    // gives the multiplier and 51 the shield.
    if (roll <= 25) return PickupOffers::PICKUP_FRENZY;
    if (roll <= 50) return PickupOffers::PICKUP_MULTIPLIER;
    if (roll <= 75) return PickupOffers::PICKUP_SHIELD;
    return PickupOffers::PICKUP_MAGNET;
}

void UIAdvertPowerup::SetupInfo() {
    m_offerSucessfull = false;
    for (const Ref<SceneObject>& hidden : {m_loadingIcon, m_tickIcon, m_crossIcon}) hidden->SetActive(false);
    m_adIcon->SetActive(true);
    m_pickupOfferChosen = ChoosePowerup(Random::Range(0, 101));
    // The chosen value is the index, so this order must follow PickupOffers: PICKUP_SHIELD is 2
    // and takes the third sprite. A new offer needs an entry here and in TYPES in ActivatePowerup.
    const Ref<Sprite> icons[] = {m_pickupFrenzyIcon, m_pickupMultiplierIcon, m_pickupSheldIcon, m_pickupMagnetIcon};
    m_pickupIcon->SetSprite(icons[static_cast<int>(m_pickupOfferChosen)]);
}

float UIAdvertPowerup::AnimateIn(bool missionActive) {
    Tween::Scale(m_backing->Owner(), Vec3(1), 0.5f).From(Vec3(0)).Ease(EaseType::OUT_BACK);
    Sound::Play("showHint");
    m_backing->SetAnchoredPosition(missionActive ? m_inGamePosMission : m_inGamePosNoMission);
    // The length of the scale tween above, which the caller waits out before enabling the button;
    // change both together.
    return 0.5f;
}

void UIAdvertPowerup::OnWatchAdvertButtonPressed() {
    if (const Ref<Level> level = Game::Level()) level->ClearAllHazards();
    m_loadingIcon->SetActive(true);
    m_adIcon->SetActive(false);
    m_button->SetInteractive(false);
    PostAnalytics(AnalyticsExtensions::PostRewardedVideoOptIn);
    if (const Ref<GameStateNormalGame> run = Run()) {
        // Pausing is blocked while the card is up, so it is allowed just for this SetPaused call
        // and then blocked again.
        run->SetCanPause(true);
        run->SetPaused(true, false);
        run->SetCanPause(false);
    }
    if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>()) {
        adverts->ShowAdOffer(m_timingSlot, Action<bool>(this, &UIAdvertPowerup::OnComplete));
    }
    // Replaces whatever was left of the countdown: a press with 2 seconds to go shortens it, one
    // with 0.2 lengthens it. It is the time that remains for showing the result mark.
    m_waitTimer = 1;
    m_timingSlot.reset();
    Logging::LogAlways("Adverts : UI Powerup Advert Pressed.");
}

void UIAdvertPowerup::OnComplete(bool success) {
    Logging::LogAlways("Adverts : UI Powerup Advert On Complete Called.");
    if (const Ref<GameStateNormalGame> run = Run()) {
        run->SetCanPause(true);
        run->SetPaused(false, false);
        // Uses the saved permission and not the block that stood before the press, so a change
        // made by AllowPausingOnceGone in the meantime counts.
        run->SetCanPause(m_runCouldPause);
    }
    // HideOffer reads this once, so the value that matters is the one held when the countdown runs
    // out.
    m_offerSucessfull = success;
    if (success) {
        ShowSucessState();
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoComplete);
    } else {
        m_loadingIcon->SetActive(false);
        ShowMark(m_crossIcon);
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoFail);
    }
    Game::Instance()->ResetAudioSession();
}

void UIAdvertPowerup::ShowMark(Ref<SceneObject> mark) {
    mark->SetActive(true);
    // Ends tweens still running on the mark, so that they do not compete with the new scale. The
    // new one is unscaled and plays whatever the game's time scale is.
    Tween::CancelAll(mark);
    Tween::Scale(mark, Vec3(1, 1, 0), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1.5f).Unscaled();
}

void UIAdvertPowerup::ShowSucessState() {
    m_loadingIcon->SetActive(false);
    ShowMark(m_tickIcon);
    Sound::Play("winCardItem");
}

bool UIAdvertPowerup::AllowPausingOnceGone() {
    if (!IsShowing() || m_hiding) return false;
    // Changes the saved permission and not the run itself; HideOffer applies it later.
    m_runCouldPause = true;
    return true;
}

void UIAdvertPowerup::HideOffer() {
    // The first call sets the flag and goes on; a repeat returns here, so the powerup cannot be
    // scheduled twice for one showing.
    if (std::exchange(m_hiding, true)) return;
    m_button->SetInteractive(false);
    Tween::Scale(m_backing->Owner(), Vec3(0), 0.3f).Ease(EaseType::IN_BACK).OnComplete({this, [this] { Hide(); }});
    Sound::Play("hideHint");
    Logging::LogIfDebug("Adverts - Was powerup successfull :{}", m_offerSucessfull);
    // The same 0.3 seconds as the shrink above, so the powerup arrives as the card vanishes.
    if (m_offerSucessfull) Tween::DelayedCall(Owner(), 0.3f, {this, &UIAdvertPowerup::ActivatePowerup});
    AllowPausing(m_runCouldPause);
}

Vec3 UIAdvertPowerup::GetSpawnPos() const {
    // Through the screen: from the interface's camera to the game's, on the fish's plane.
    const Ref<Canvas> canvas = Owner()->GetComponentInParent<Canvas>();
    if (!Game::Camera() || !canvas || !canvas->WorldCamera()) return Vec3(0);
    // The card hangs from its top edge; the powerup comes from its middle, where its picture was, even once the card
    // has shrunk away.
    const Ref<SceneObject> card = m_backing->Owner();
    // The offset from pivot to centre. With a pivot of (0.5, 1) and a size of 200 by 100 it is (0,
    // -50), half the height down.
    const Vec2 toMiddle = (Vec2(0.5f) - m_backing->Pivot()) * m_backing->Size();
    const Vec3 middle = card->LocalPosition() + Vec3(toMiddle, 0);
    // The middle is in the parent's space, because it is built from the card's local position.
    // That also keeps the card's own shrinking scale out of it. Without a parent, local and world
    // are the same.
    const Vec3 screen =
        canvas->WorldCamera()->WorldToScreenPoint(card->Parent() ? card->Parent()->TransformPoint(middle) : middle);
    const Ref<::Camera> camera = Game::Camera()->GetCamera();
    // The depth is the camera's distance from the plane at z = 0: a camera at z = -10 gives 10.
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, -camera->Owner()->Position().z));
    return Vec3(world.x, world.y, 0);
}

void UIAdvertPowerup::ActivatePowerup() {
    Logging::LogIfDebug("Adverts - Spawning powerup :{}", static_cast<int>(m_pickupOfferChosen));
    static constexpr PickupType TYPES[] = {PickupType::FRENZY, PickupType::MULTIPLIER, PickupType::SHIELD,
                                           PickupType::MAGNET};
    if (const Ref<Level> level = Game::Level()) level->SpawnAdPickup(TYPES[static_cast<int>(m_pickupOfferChosen)]);
    Sound::Play("premiumCollect");
}
