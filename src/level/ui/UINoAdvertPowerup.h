#pragma once

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"

class Image;
class RectTransform;
class Sprite;
class UIButton;

/// A small panel of the run that offers one powerup, drawn at random, for a single press. Taking it clears the
/// hazards and drops the powerup in; left alone, it closes itself after two and a half seconds. While it is up the
/// run cannot be paused and its steering zones do not react.
class UINoAdvertPowerup : public UiScreenLegacy {
public:
    enum class PickupOffers { PICKUP_FRENZY, PICKUP_MULTIPLIER, PICKUP_SHIELD, PICKUP_MAGNET };

    static constexpr Vec2 IN_GAME_POS_MISSION{0, 290};
    static constexpr Vec2 IN_GAME_POS_NO_MISSION{0, 446};
    static constexpr float WAIT_TIME = 2.5f;  ///< Scaled seconds the offer stands.

    void Describe(Fields& fields) override;
    void Init() override;

    Sequence ShowAdvertPowerupInfo(bool missionActive, float delay);
    void OnWatchAdvertButtonPressed();
    /// Where the granted powerup appears: the panel's own place, in the world.
    Vec3 GetSpawnPos() const;

    void SetupInfo();
    float AnimateIn(bool missionActive);
    void HideOffer();
    void ActivatePowerup();
    void OnComplete();
    void ShowSucessState();

    PickupOffers OfferChosen() const { return m_pickupOfferChosen; }
    bool OfferTaken() const { return m_offerSucessfull; }

private:
    void HideWhenShrunk();

    PickupOffers m_pickupOfferChosen = PickupOffers::PICKUP_FRENZY;
    Ref<RectTransform> m_backing;
    Ref<Image> m_pickupIcon;
    Ref<Sprite> m_pickupFrenzyIcon, m_pickupMultiplierIcon, m_pickupSheldIcon, m_pickupMagnetIcon;
    Ref<UIButton> m_button;
    bool m_offerSucessfull = false;
    float m_waitTimer = 0;
};
