/*
 * Runs one powerup offer from the draw to the payout. ShowAdvertPowerupInfo is a coroutine that
 * opens the panel and counts m_waitTimer down, while the button's press arrives outside it through
 * OnWatchAdvertButtonPressed; the two meet in m_offerSucessfull and m_waitTimer. Both endings go
 * through HideOffer, which shrinks the panel, gives pausing back and, for a taken offer, schedules
 * ActivatePowerup.
 */
#include "level/ui/UINoAdvertPowerup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UINoAdvertPowerup);

namespace {
// Null when there is no state machine, so callers test the result before use.
Ref<GameStateNormalGame> Run() { return Game::State() ? Game::State()->StateNormal() : nullptr; }
}  // namespace

void UINoAdvertPowerup::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_backing", m_backing);
    fields.Required("m_pickupIcon", m_pickupIcon);
    fields.Required("m_pickupFrenzyIcon", m_pickupFrenzyIcon);
    fields.Required("m_pickupMultiplierIcon", m_pickupMultiplierIcon);
    fields.Required("m_pickupSheldIcon", m_pickupSheldIcon);
    fields.Required("m_pickupMagnetIcon", m_pickupMagnetIcon);
    fields.Required("m_button", m_button);
    fields.Callable("OnWatchAdvertButtonPressed", this, &UINoAdvertPowerup::OnWatchAdvertButtonPressed);
}

void UINoAdvertPowerup::Init() { UiScreenLegacy::Init(); }

Sequence UINoAdvertPowerup::ShowAdvertPowerupInfo(bool missionActive, float delay) {
    co_await TimeManager::GetWait(delay);
    // Pausing is blocked only once the delay has passed; HideOffer gives it back on either ending.
    if (const Ref<GameStateNormalGame> run = Run()) run->SetCanPause(false);
    Show();
    // Clears the flag of an earlier offer, which would otherwise keep the timeout below from
    // closing this one.
    SetupInfo();
    // The button stays dead while the panel grows. The half second waited below repeats
    // AnimateIn's tween time, whose returned value is not used here, so the two change together.
    m_button->SetInteractive(false);
    AnimateIn(missionActive);
    co_await TimeManager::GetWait(0.5f);
    m_button->SetInteractive(true);
    // The count starts after the entrance, so an untouched panel stands for about 0.5 + 2.5 = 3
    // seconds before it shrinks.
    m_waitTimer = WAIT_TIME;
    while (m_waitTimer > 0) {
        co_await NextFrame();
        m_waitTimer -= Time::Delta();
    }
    // A press has already called HideOffer through OnComplete; closing again would restart the
    // shrink and schedule a second powerup.
    if (!m_offerSucessfull) HideOffer();
}

void UINoAdvertPowerup::SetupInfo() {
    m_offerSucessfull = false;
    // Four equal bands: 25 still gives the frenzy, 60 the shield, and anything above 75 the
    // magnet.
    const float r = Random::Range(0.0f, 100.0f);
    m_pickupOfferChosen = r <= 25   ? PickupOffers::PICKUP_FRENZY
                          : r <= 50 ? PickupOffers::PICKUP_MULTIPLIER
                          : r <= 75 ? PickupOffers::PICKUP_SHIELD
                                    : PickupOffers::PICKUP_MAGNET;
    // Indexed by the enum's value, so the order must follow PickupOffers, as must the tables in
    // ActivatePowerup.
    const Ref<Sprite> icons[] = {m_pickupFrenzyIcon, m_pickupMultiplierIcon, m_pickupSheldIcon, m_pickupMagnetIcon};
    m_pickupIcon->SetSprite(icons[static_cast<int>(m_pickupOfferChosen)]);
}

float UINoAdvertPowerup::AnimateIn(bool missionActive) {
    m_backing->Owner()->SetLocalScale(Vec3(0));
    Sound::Play("showHint", 1);
    Tween::Scale(m_backing->Owner(), Vec3(1), 0.5f).Ease(EaseType::OUT_BACK);
    m_backing->SetAnchoredPosition(missionActive ? IN_GAME_POS_MISSION : IN_GAME_POS_NO_MISSION);
    return 0.5f;
}

void UINoAdvertPowerup::OnWatchAdvertButtonPressed() {
    if (const Ref<Level> level = Game::Level()) level->ClearAllHazards();
    m_button->SetInteractive(false);
    OnComplete();
    // The panel is already closing. This only keeps the coroutine alive for about one more second,
    // which outlasts the 0.3 second shrink and the grant.
    m_waitTimer = 1;
    Logging::LogAlways("Adverts : UI Powerup Advert Pressed.");
}

void UINoAdvertPowerup::OnComplete() {
    Logging::LogAlways("Adverts : UI Powerup Advert On Complete Called.");
    // Set before HideOffer, which reads it to decide whether a powerup is due.
    m_offerSucessfull = true;
    ShowSucessState();
    HideOffer();
}

void UINoAdvertPowerup::ShowSucessState() { Sound::Play("winCardItem", 1); }

void UINoAdvertPowerup::HideOffer() {
    // On a timeout the panel is still visible while it shrinks, and a press then would take an
    // offer that has closed.
    m_button->SetInteractive(false);
    Tween::Scale(m_backing->Owner(), Vec3(0), 0.3f)
        .Ease(EaseType::IN_BACK)
        .OnComplete({this, &UINoAdvertPowerup::HideWhenShrunk});
    Sound::Play("hideHint", 1);
    Logging::LogIfDebug("Adverts - Was powerup successfull :" + std::string(m_offerSucessfull ? "True" : "False"));
    // The delay equals the shrink time, so the powerup comes in as the panel vanishes. The choice
    // is read only then, so SetupInfo must not draw again in between.
    if (m_offerSucessfull) Tween::DelayedCall(Owner(), 0.3f, {this, &UINoAdvertPowerup::ActivatePowerup});
    if (const Ref<GameStateNormalGame> run = Run()) {
        run->SetCanPause(true);
        run->SetPaused(false, false);
    }
}

void UINoAdvertPowerup::HideWhenShrunk() { Hide(); }

void UINoAdvertPowerup::ActivatePowerup() {
    using Type = TemplatePickup::PickupType;
    static constexpr Type kinds[] = {Type::FRENZY, Type::MULTIPLIER, Type::SHIELD, Type::MAGNET};
    static constexpr const char* names[] = {"pickupFrenzy", "pickupMultiplier", "pickupShield", "pickupMagnet"};
    // Picks from both tables: offer 2 gives Type::SHIELD and "pickupShield".
    const int offer = static_cast<int>(m_pickupOfferChosen);
    Logging::LogIfDebug(std::string("Adverts - Spawning powerup :") + names[offer]);
    if (const Ref<Level> level = Game::Level()) level->SpawnAdPickup(kinds[offer]);
    Sound::Play("premiumCollect", 1);
}

Vec3 UINoAdvertPowerup::GetSpawnPos() const { return m_backing->Owner()->Position(); }
