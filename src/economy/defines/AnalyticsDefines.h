/*
 * Collects the strings that identify analytics events, their parameters and some parameter values,
 * so that callers share one spelling. The constants are plain text with no type to tell an event
 * from a parameter, so the compiler accepts either in place of the other. Changing a value changes
 * what is reported, even though all callers still compile.
 */
#pragma once

/// Names of analytics events and their parameters.
namespace AnalyticsDefines {

inline constexpr const char* ID = "id";
inline constexpr const char* QUALITY_SETTING = "qualitySetting";
inline constexpr const char* STATE = "state";
inline constexpr const char* SHELLS = "shells";
inline constexpr const char* DISTANCE = "distance";
inline constexpr const char* SESSION_TIME = "sessionTime";
inline constexpr const char* PELLUNA = "pelluna";
// Has the same text as PELLUNA, so the two are indistinguishable once sent, and one set of
// parameters keyed by name cannot hold both.
inline constexpr const char* PELLUNA_USED = "pelluna";
// The rewarded names use underscores where most others here use camel case. The difference is part
// of the value.
inline constexpr const char* REWARDED_AVAILABLE = "rewarded_available";
inline constexpr const char* REWARDED_OPT_IN = "rewarded_opt_in";
inline constexpr const char* REWARDED_COMPLETED = "rewarded_completed";
inline constexpr const char* REWARDED_FAILED = "rewarded_failed";
inline constexpr const char* CUSTOM_DATA_PLACEMENT = "placement";
// The gem amount is part of the text and is not derived from any payout, so a different amount
// needs its own constant.
inline constexpr const char* AD_PLACEMENT_GEMS_25 = "gems_25";
inline constexpr const char* AD_PLACEMENT_GEMS_35 = "gems_35";
inline constexpr const char* AD_PLACEMENT_GEMS_50 = "gems_50";
inline constexpr const char* AD_PLACEMENT_MISSIONCHANGE = "mission_change";
inline constexpr const char* AD_PLACEMENT_POWERUP = "power_up";
inline constexpr const char* AD_PLACEMENT_PEARL = "extra_pearl";
inline constexpr const char* SHARE_IMAGE = "shareImage";
inline constexpr const char* PAGE = "page";
inline constexpr const char* AFTER_GAME = "afterGame";
inline constexpr const char* MERCH_BUTTON = "merchButton";
inline constexpr const char* CLEAR_ROCKS = "clearRocks";
inline constexpr const char* CLAM_OPEN = "clamOpen";
inline constexpr const char* NORMAL_MODE_START = "normalModeStart";
inline constexpr const char* NORMAL_MODE_END = "normalModeEnd";
inline constexpr const char* PRIZECANO_START = "prizecanoStart";
inline constexpr const char* PRIZECANO_END = "prizecanoEnd";
inline constexpr const char* WON_PRIZE = "wonPrize";
// The value is shortened to "numPrizesRem", so searching reports for the full constant name will
// not find it.
inline constexpr const char* NUM_PRIZES_REMAINING = "numPrizesRem";
inline constexpr const char* ENTERED_WORMHOLE = "enteredWormhole";
// Not a whole name: the trailing underscore separates it from the text that is appended.
inline constexpr const char* ONBOARDING_PREFIX = "onb_";
inline constexpr const char* OFFER_SEEN = "offerSeen";
inline constexpr const char* UNSUPPORTED_DEVICE = "unsupportedDevice";
inline constexpr const char* STARTING_LANG = "startLang";
inline constexpr const char* CHANGED_LANG = "changedLang";
inline constexpr const char* LEAGUE_SIGNUP_START = "leagueSignupStart";
inline constexpr const char* LEAGUE_SIGNUP_SUCCESS = "leagueSignupSuccess";
inline constexpr const char* LEAGUE_SIGNUP_FAIL = "leagueSignupFail";
inline constexpr const char* LEAGUE_BAD_NAME = "leagueBadName";
inline constexpr const char* LEAGUE_SERVER_ERROR = "leagueServerError";
inline constexpr const char* LEAGUE_ON = "leagueOn";
inline constexpr const char* LEAGUE_OFF = "leagueOff";
inline constexpr const char* SEND_CHALLENGE = "sendChallenge";
inline constexpr const char* SCORE = "score";
inline constexpr const char* WAS_HIGH_SCORE = "wasHighScore";
inline constexpr const char* GIFT_SENT = "giftSent";
inline constexpr const char* GIFT_RECEIVED = "giftReceived";
// The number is written into each constant, and only 1 to 3 exist, so a fourth needs a new entry.
inline constexpr const char* GIFT_KICKBACK_RECEIVED_1 = "giftKickbackReceived_1";
inline constexpr const char* GIFT_KICKBACK_RECEIVED_2 = "giftKickbackReceived_2";
inline constexpr const char* GIFT_KICKBACK_RECEIVED_3 = "giftKickbackReceived_3";

}  // namespace AnalyticsDefines
