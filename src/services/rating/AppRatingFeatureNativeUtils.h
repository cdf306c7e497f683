#pragma once

#include "services/rating/AppRatingFeature.h"

/// Routes the review to a native call.
class AppRatingFeatureNativeUtils : public AppRatingFeature {
public:
    using AppRatingFeature::AppRatingFeature;

    void PlatformShowAppRating() override { ShowRatingNative(); }
    virtual void ShowRatingNative() = 0;
};
