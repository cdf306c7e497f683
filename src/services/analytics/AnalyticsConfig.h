#pragma once

#include <string>
#include <vector>

#include "framework/save/StateSaveFeatureSettings.h"

/// The "analyticsConfig" asset: bus events passed on under their own names, and the advert earnings that are worth
/// an event of their own when the player's total first passes them.
class AnalyticsConfig : public StateSaveFeatureSettings {
public:
    static constexpr const char* RESOURCE_PATH = "analyticsConfig";

    struct AdsLtvEventThresholds {
        void Describe(Fields& fields);

        std::string eventPostfix;  ///< The event is "ads_ltv_thresh_" followed by this.
        float val = 0;             ///< In the advert currency's units.
    };

    void Describe(Fields& fields) override;
    bool Validate() const;

    std::vector<std::string> customEventNames;
    std::vector<AdsLtvEventThresholds> adsLtvThreshholds;
};
