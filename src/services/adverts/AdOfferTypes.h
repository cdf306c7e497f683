#pragma once

/// The kinds of advert. NO_OFFER is what a request reports when it had no timing slot at all.
enum class AdOfferTypes {
    INTERSTITIAL = 0,
    REWARDED = 1,
    BANNER = 2,
    OFFER_WALL = 3,
    REWARDED_INTERSTITIAL = 4,
    NO_OFFER = 5,
    IN_HOUSE = 6
};
