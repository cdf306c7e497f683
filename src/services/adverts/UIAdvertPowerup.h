#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"
#include "services/adverts/AdOfferTimingConfig.h"

class Image;
class RectTransform;
class Sprite;
class UIButton;

/// At the start of a run, a card offering a random powerup for a rewarded advert. It stays up for a moment; accepted,
/// it clears the hazards, pauses the run while the advert plays and, when the advert was finished, drops the powerup
/// from where the card was. The run cannot be paused by the player while the card shows.
class UIAdvertPowerup : public UiScreenLegacy {
public:
    enum class PickupOffers { PICKUP_FRENZY = 0, PICKUP_MULTIPLIER = 1, PICKUP_SHIELD = 2, PICKUP_MAGNET = 3 };

    static constexpr Vec2 IN_GAME_POS_MISSION{0, 260};
    static constexpr Vec2 IN_GAME_POS_NO_MISSION{0, 446};
    static constexpr const char* PLACEMENT = "power_up";

    void Describe(Fields& fields) override;

    /// The run waits on this.
    Sequence ShowAdvertPowerupInfo(bool missionActive, float delay,
                                   std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot);
    void OnWatchAdvertButtonPressed();
    /// Where the pickup appears: the card's place in the world.
    Vec3 GetSpawnPos() const;
    /// Inclusive ranges of a roll from 0 to 100.
    static PickupOffers ChoosePowerup(int roll);
    /// The run's opening is over while the card is up: the run may be paused once the card has gone. False when the
    /// card is not up, or already on its way out, and so has no say over pausing.
    bool AllowPausingOnceGone();
    PickupOffers Chosen() const { return m_pickupOfferChosen; }
    bool WasSuccessful() const { return m_offerSucessfull; }

private:
    void SetupInfo();
    float AnimateIn(bool missionActive);
    void OnComplete(bool success);
    void ShowSucessState();
    void ShowMark(Ref<SceneObject> mark);
    void HideOffer();
    void ActivatePowerup();
    static void AllowPausing(bool allowed);

    PickupOffers m_pickupOfferChosen = PickupOffers::PICKUP_FRENZY;
    Ref<RectTransform> m_backing;
    Ref<SceneObject> m_adIcon;
    Ref<Image> m_pickupIcon;
    Ref<Sprite> m_pickupFrenzyIcon, m_pickupMultiplierIcon, m_pickupSheldIcon, m_pickupMagnetIcon;
    Ref<SceneObject> m_tickIcon, m_crossIcon, m_loadingIcon;
    Ref<UIButton> m_button;
    Vec2 m_inGamePosMission = IN_GAME_POS_MISSION;
    Vec2 m_inGamePosNoMission = IN_GAME_POS_NO_MISSION;
    std::shared_ptr<AdOfferTimingConfig::TimingSlot> m_timingSlot;
    bool m_offerSucessfull = false;
    float m_waitTimer = 0;  ///< Scaled seconds before the card hides.
    bool m_hiding = false;
    /// Whether the run may be paused once the card has gone. The opening of a run offers it before the run's screen
    /// is up, and a pause then would be one that nothing on screen can end; the opening says when that is over.
    bool m_runCouldPause = false;
};
