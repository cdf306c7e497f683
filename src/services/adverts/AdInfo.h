#pragma once

#include <string>

#include "framework/host/GameFeatureArgs.h"
#include "services/adverts/AdOfferTypes.h"

/// How an advert request ended. Every request ends with exactly one "OnAdComplete" carrying one of these.
enum class AdShowResult {
    NO_AD_AVAILABLE = 0,
    OFFER_REFUSED = 1,
    AD_COMPLETED = 2,
    AD_SHOW_FAILED = 3,
    AD_LOAD_FAILED = 4
};

/// Where a banner sits. Values above Center give Bottom.
enum class AdPosition {
    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    None = 100
};

enum class AdValuePrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// NOLINTEND(readability-identifier-naming)

/// The argument records of the advert events.
namespace AdInfo {

struct AdEventArgs : GameFeatureArgs {
    AdOfferTypes adOfferType = AdOfferTypes::INTERSTITIAL;

protected:
    AdEventArgs() = default;
};

/// "OnAdComplete" and "OnTimingSlotShown".
struct AdOfferArgs : AdEventArgs {
    AdOfferArgs(AdOfferTypes type, AdShowResult result, std::string slot = {}) : showResult(result), slotId(slot) {
        adOfferType = type;
    }

    AdShowResult showResult = AdShowResult::NO_AD_AVAILABLE;
    std::string slotId;  ///< Only for "OnTimingSlotShown".
};

/// What an ad space reports of itself: "OnAdLoaded", "OnAdStateChanged", "OnForceRewardGiven".
struct AdSpaceArgs : AdEventArgs {
    AdSpaceArgs(AdOfferTypes type, std::string unit) : unitId(std::move(unit)) { adOfferType = type; }

    std::string unitId;
};

/// What one advert earned. Nothing here makes one yet: the binding reports earnings as "paid_ad_impression".
struct IAdValueArgs {
    virtual ~IAdValueArgs() = default;
    virtual double Value() const = 0;
    virtual std::string Currency() const = 0;
    virtual AdValuePrecisionType Precision() const = 0;
};

struct AdEarningsEventArgs : GameFeatureArgs {
    const IAdValueArgs* adValues = nullptr;
    std::string network;
};

}  // namespace AdInfo
