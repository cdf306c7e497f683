#pragma once

#include "framework/save/StateSaveBase.h"

/// What this install's adverts have earned so far, in currency units. It only grows.
struct AnalyticsState : StateSaveBase {
    void Describe(Fields& fields) override;
    void AddAdsLtv(float amount) { adsLtv += amount; }

    float adsLtv = 0;
};
