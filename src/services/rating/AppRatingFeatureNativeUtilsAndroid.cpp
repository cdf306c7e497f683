#include "services/rating/AppRatingFeatureNativeUtilsAndroid.h"

#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"

void AppRatingFeatureNativeUtilsAndroid::ShowRatingNative() {
    Logging::LogAlways("AppRatingFeatureNativeUtilsAndroid: ShowRatingNative");
    Logging::LogIfDebug("AppRatingFeatureNativeUtilsAndroid: {} through {}", SHOW_REVIEW_METHOD, REVIEW_LAUNCHER_CLASS);
    // A desktop has no in-app review: the game's page in the store stands for it.
    NativeUtils::LinkToStore(nullptr);
}
