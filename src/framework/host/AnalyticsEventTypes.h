/*
 * Fixes the text of the analytics event names and of the parameter keys for paid ads, and defines
 * the arguments that tell listeners whether analytics is enabled. The names are plain C strings,
 * and whoever sends an event with a prefix has to append the rest. Convert a prefix to std::string
 * before appending: EVENT_LEVEL_COMPLETE_RANGE + 4 would compile, but it moves the pointer and
 * yields "complete_".
 */
#pragma once

#include "framework/host/GameFeatureArgs.h"

/// The names of the framework's analytics events. One that ends in "_" is a prefix.
namespace AnalyticsEventTypes {

inline constexpr const char* TARGETTED_ADS_ACCEPT = "ad_target_accept";
inline constexpr const char* TARGETTED_ADS_DECLINE = "ad_target_decline";
// AGE_VERIFIED below starts with this prefix too, so a step called "age_verified" would produce
// the same event name.
inline constexpr const char* EVENT_ONBOARD_STEP_COMPLETE = "onb_";
inline constexpr const char* EVENT_LEVEL_COMPLETE = "lvl_complete";
// Differs from EVENT_LEVEL_COMPLETE only by the final underscore; that one is sent as it stands,
// this one needs a suffix.
inline constexpr const char* EVENT_LEVEL_COMPLETE_RANGE = "lvl_complete_";
inline constexpr const char* EVENT_SCREEN_OPENED = "screen_opened_";
inline constexpr const char* AGE_VERIFIED = "onb_age_verified";
inline constexpr const char* GAME_STATE_ENTERED = "game_state_entered";
inline constexpr const char* GAME_STATE_EXITED = "game_state_exited";
inline constexpr const char* INTERNET_STATE_TRUE = "internetState_true";
inline constexpr const char* INTERNET_STATE_FALSE = "internetState_false";
inline constexpr const char* REWARDED_AVAILABLE = "rewarded_available";
inline constexpr const char* REWARDED_OPT_IN = "rewarded_opt_in";
inline constexpr const char* REWARDED_COMPLETED = "rewarded_completed";
inline constexpr const char* REWARDED_FAILED = "rewarded_failed";
inline constexpr const char* AD_LOAD = "ad_load";
inline constexpr const char* AD_COMPLETE = "ad_complete";
inline constexpr const char* AD_SHOWN = "ad_shown";
inline constexpr const char* AD_SLOT_SHOWN = "ad_slot_shown";
inline constexpr const char* EVENT_PAID_IMPRESSION = "paid_ad_impression";
inline constexpr const char* ADS_LTV_THRESHOLD = "ads_ltv_thresh_";
inline constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
inline constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
inline constexpr const char* TUTORIAL_BEGIN = "tutorial_begin";
inline constexpr const char* TUTORIAL_COMPLETE = "tutorial_complete";
inline constexpr const char* SELECT_CONTENT = "select_content";
inline constexpr const char* RATE_APP_OFFER = "rate_app_offer";
inline constexpr const char* RATE_APP_REMINDER = "rate_app_reminder";
inline constexpr const char* RATE_APP_DECLINE = "rate_app_decline";
inline constexpr const char* RATE_APP_ACCEPT = "rate_app_accept";
inline constexpr const char* RATE_APP_LATER = "rate_app_later";
inline constexpr const char* ZARN_FETCH_FAILED = "zarn_fetch_failed";

namespace AdPaidEventParams {
// These are keys for the values inside an event, not event names.
inline constexpr const char* KEY_VALUEMICRO = "valuemicros";
inline constexpr const char* KEY_CURRENCY = "currency";
inline constexpr const char* KEY_PRECISION = "precision";
inline constexpr const char* KEY_NETWORK = "network";
}  // namespace AdPaidEventParams

// Derives from GameFeatureArgs so that FeatureManager can broadcast it. There is no default
// constructor, so a sender must state both flags.
struct AnalyticsEnabledEventArgs : GameFeatureArgs {
    AnalyticsEnabledEventArgs(bool enabled, bool triggeredOnInit)
        : enabled(enabled), triggeredOnInit(triggeredOnInit) {}

    bool enabled;
    bool triggeredOnInit;
};

}  // namespace AnalyticsEventTypes
