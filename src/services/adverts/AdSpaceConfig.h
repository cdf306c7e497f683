#pragma once

#include <optional>
#include <string>

#include "services/adverts/AdInfo.h"

class Fields;

/// The settings of one advert type: whether it is used at all, its unit ids, its timeouts and retries, and for a
/// banner its size and place. Seconds throughout; the `ios` block has the same layout and nothing reads it.
struct AdSpaceConfig {
    enum class AdFlowLogLevel { NONE = 0, DEBUG = 1, ALWAYS = 2 };

    struct PlatformSettings {
        void Describe(Fields& fields);

        std::string unitIdChild;  ///< For a player treated as a child.
        std::string unitIdAdult;
        float showTimeout = 30;
        float fetchTimeout = 30;
        float autofetchTime = 2;
        float fetchRetryTime = 30;  ///< The first back-off, doubled for each failure after it.
        float maxRetryTime = 300;
    };

    struct Size {
        void Describe(Fields& fields);

        int width = 0;
        int height = 0;
    };

    static constexpr const char* TEST_AD_ID_BANNER = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_AD_ID_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_AD_ID_REWARDED = "ca-app-pub-3940256099942544/5224354917";

    void Describe(Fields& fields);

    float ShowTimeout() const { return android.showTimeout; }
    float FetchTimeout() const { return android.fetchTimeout; }
    float AutoFetchTime() const { return android.autofetchTime; }
    float FetchRetryTime() const { return android.fetchRetryTime; }
    float MaxRetryTime() const { return android.maxRetryTime; }
    const std::string& GetAdUnitId(bool isChildDirected) const {
        return isChildDirected ? android.unitIdChild : android.unitIdAdult;
    }
    const PlatformSettings& GetPlatformSettings() const { return android; }
    bool AllowCustomSize() const { return !useAdaptiveSize && isEnabled; }
    bool ShowBannerProps() const { return adSpaceType == AdOfferTypes::BANNER && isEnabled; }
    std::string GetTestAdUnitId() const { return {}; }

    AdOfferTypes adSpaceType = AdOfferTypes::INTERSTITIAL;
    bool isEnabled = true;
    bool autoFetch = true;
    AdFlowLogLevel adFlowLogLevel = AdFlowLogLevel::NONE;
    bool useAdaptiveSize = true;
    Size size;
    AdPosition position = AdPosition::None;
    float antiStingyTime = 10;  ///< Rewarded: seconds after the show from which a missing reward is granted anyway.
    PlatformSettings android;
    PlatformSettings ios;
};
