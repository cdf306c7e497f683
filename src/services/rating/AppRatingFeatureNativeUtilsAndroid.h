#pragma once

#include "services/rating/AppRatingFeatureNativeUtils.h"

/// The store's review through the platform: on this desktop, the game's store page.
class AppRatingFeatureNativeUtilsAndroid : public AppRatingFeatureNativeUtils {
public:
    static constexpr const char* REVIEW_LAUNCHER_CLASS = "ReviewLauncher";
    static constexpr const char* SHOW_REVIEW_METHOD = "showReview";

    using AppRatingFeatureNativeUtils::AppRatingFeatureNativeUtils;

    void ShowRatingNative() override;
};
