#pragma once

#include "engine/core/Delegate.h"
#include "framework/host/GameFeature.h"

/// Adverts: preparing, showing and timing them by kind.
// PENDING: the advert spaces, their timing and the provider; until then no such feature is registered, so every
// advert the game asks for fails at once.
class AdProviderFeature : public GameFeature {
public:
    enum class AdOfferTypes {
        INTERSTITIAL = 0, REWARDED = 1, BANNER = 2, OFFER_WALL = 3, REWARDED_INTERSTITIAL = 4, NO_OFFER = 5,
        IN_HOUSE = 6
    };

    using GameFeature::GameFeature;

    /// Calls back with whether the advert was watched; at once with false when it cannot be shown.
    virtual void ShowAd(AdOfferTypes type, Action<bool> onComplete) = 0;
    /// Seconds until the advert being prepared gives up; negative when none is.
    virtual float GetTimeUntilAdTimesOut(AdOfferTypes type) const = 0;
};
