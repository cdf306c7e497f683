/*
 * Names the keys by which texts are looked up, so that a misspelt constant fails to build where a
 * misspelt string would not. A key is a category, a slash and an id; UNKNOWN alone has no
 * category. The key is what has to match the texts: a constant can be renamed together with its
 * users, but a changed string needs the same change in the texts. Names and ids are mostly alike,
 * though several differ, and two event constants share one key.
 */
#pragma once

/// The terms that the framework itself shows. Their texts are in content/text.
namespace CommonTermDefines {

// A single character, not a string: added to one of the arrays below it would move a pointer
// instead of joining text, so one side has to be a std::string. The prefixes below already end in
// it.
inline constexpr char TERM_ID_SEPARATOR = '_';

// General. A value that ends in "_" or "/" is a prefix, completed by its user.
inline constexpr char PLEASE_WAIT[] = "Orvex/PLEASE_WAIT";
inline constexpr char OK[] = "Orvex/OK";
inline constexpr char YES[] = "Orvex/YES";
inline constexpr char NO[] = "Orvex/NO";
inline constexpr char CANCEL[] = "Orvex/CANCEL";
inline constexpr char FREE[] = "Orvex/FREE";
inline constexpr char BACK[] = "Orvex/BACK";
inline constexpr char QUIT_TITLE[] = "Orvex/QUIT_TITLE";
inline constexpr char QUIT_MSG[] = "Orvex/QUIT_MSG";
inline constexpr char PRIVACY[] = "Orvex/PRIVACY";
inline constexpr char SUPPORT[] = "Orvex/SUPPORT";
// Plural and singular units are separate keys, with no rule here for choosing between them. The
// caller picks: DAY for 1, DAYS for 2.
inline constexpr char DAYS[] = "Orvex/DAYS";
inline constexpr char HOURS[] = "Orvex/HOURS";
inline constexpr char MINUTES[] = "Orvex/MINUTES";
inline constexpr char SECONDS[] = "Orvex/SECONDS";
inline constexpr char DAY[] = "Orvex/DAY";
inline constexpr char HOUR[] = "Orvex/HOUR";
inline constexpr char MINUTE[] = "Orvex/MINUTE";
inline constexpr char SECOND[] = "Orvex/SECOND";
// From here the category is mostly GAME instead of Orvex. It is part of the key, so a text moved
// to another category is no longer found under the old key.
inline constexpr char GAME_NAME[] = "GAME/GAME_NAME";
inline constexpr char SOON[] = "GAME/SOON";
inline constexpr char UPDATE[] = "GAME/UPDATE";
inline constexpr char LANGUAGE_NAME[] = "GAME/LANGUAGE_NAME";
inline constexpr char BCE[] = "GAME/BCE";
inline constexpr char DEFAULT_COMPANY_NAME[] = "GAME/DEFAULT_COMPANY_NAME";
inline constexpr char ACTION_GOTO_SETTINGS[] = "GAME/ACTION_GOTO_SETTINGS";
inline constexpr char RATE_TITLE[] = "GAME/RATE_TITLE";
inline constexpr char RATE_MSG[] = "GAME/RATE_MSG";
inline constexpr char RATE_ACTION[] = "GAME/RATE_ACTION";
inline constexpr char RATE_GAME_EMAIL_SUBJECT[] = "GAME/RATE_GAME_EMAIL_SUBJECT";
inline constexpr char RATE_GAME_EMAIL_BODY[] = "GAME/RATE_GAME_EMAIL_BODY";
inline constexpr char GO_ONLINE_TITLE[] = "GAME/GO_ONLINE_TITLE";
inline constexpr char SUPPORT_DATA_SLOW[] = "GAME/SUPPORT_DATA_SLOW";
inline constexpr char CHAR_BEST[] = "GAME/CHAR_BEST";
inline constexpr char BEST_EVER[] = "GAME/BEST_EVER";
inline constexpr char WHATS_NEW_TITLE[] = "GAME/WHATS_NEW_TITLE";
inline constexpr char WHATS_NEW_BODY[] = "GAME/WHATS_NEW_BODY";
// The one key in the SETS category.
inline constexpr char ALL[] = "SETS/ALL";
inline constexpr char NOW[] = "GAME/NOW";
inline constexpr char UPDATE_TITLE[] = "GAME/UPDATE_TITLE";
// Has no slash, so code that splits a key into category and id must allow for that.
inline constexpr char UNKNOWN[] = "UNKNOWN";
// Not a whole key: with "3" appended it becomes GAME/TUTORIAL_3.
inline constexpr char TUTORIAL_STEP_PREFIX[] = "GAME/TUTORIAL_";
// Starts with the step prefix, so the two can meet: a step called FEEDBACK_1 and a feedback called
// 1 both give GAME/TUTORIAL_FEEDBACK_1.
inline constexpr char TUTORIAL_FEEDBACK_PREFIX[] = "GAME/TUTORIAL_FEEDBACK_";
inline constexpr char INITIAL_FEEDBACK_PREFIX[] = "GAME/INITIAL_FEEDBACK_";
// The id is RATE_LATER; searching the texts for GAME/LATER won't find it.
inline constexpr char LATER[] = "GAME/RATE_LATER";
// The id leaves out the AND. This is a text of its own, not PRIVACY and SUPPORT joined.
inline constexpr char PRIVACY_AND_SUPPORT[] = "Orvex/PRIVACY_SUPPORT";

// Consent.
inline constexpr char CONSENT_ACCEPT[] = "CONSENT/CONSENT_ACCEPT";
// The ids repeat the word that is already the category. Both are part of the key, so neither can
// be dropped here alone.
inline constexpr char CONSENT_TRACKING_TITLE[] = "CONSENT/CONSENT_TRACKING_TITLE";
inline constexpr char CONSENT_TRACKING_MESSAGE[] = "CONSENT/CONSENT_TRACKING_MESSAGE";
inline constexpr char CONSENT_TRACKING_QUESTION[] = "CONSENT/CONSENT_TRACKING_QUESTION";
inline constexpr char CONSENT_AGE_TITLE[] = "CONSENT/CONSENT_AGE_TITLE";
inline constexpr char CONSENT_AGE_MESSAGE[] = "CONSENT/CONSENT_AGE_MESSAGE";
inline constexpr char AGE_CONSENT_DISCLAIMER[] = "CONSENT/AGE_CONSENT_DISCLAIMER";
inline constexpr char CONSENT_ADS_TITLE[] = "CONSENT/CONSENT_ADS_TITLE";
inline constexpr char CONSENT_ADS_MESSAGE[] = "CONSENT/CONSENT_ADS_MESSAGE";
inline constexpr char CONSENT_ADS_QUESTION[] = "CONSENT/CONSENT_ADS_QUESTION";
inline constexpr char CONSENT_REVOKED_TITLE[] = "CONSENT/CONSENT_REVOKED_TITLE";
inline constexpr char CONSENT_REVOKED_MESSAGE[] = "CONSENT/CONSENT_REVOKED_MESSAGE";
// A whole key, although the REVOKED ids begin with the same letters; it has no closing underscore
// and takes no suffix.
inline constexpr char CONSENT_REVOKE[] = "CONSENT/CONSENT_REVOKE";

// Notifications.
inline constexpr char NOTIFY_STORE_BODY[] = "GAME/NOTIFY_STORE_BODY";
inline constexpr char NOTIFY_STORE_ACTION[] = "GAME/NOTIFY_STORE_ACTION";
inline constexpr char HOW_TO_NOTIFICATIONS_MSG[] = "GAME/HOW_TO_NOTIFICATIONS_MSG";
inline constexpr char HOW_TO_NOTIFICATIONS_TITLE[] = "GAME/HOW_TO_NOTIFICATIONS_TITLE";
inline constexpr char NOTIFY_PROMPT_TITLE[] = "GAME/NOTIFY_PROMPT_TITLE";
inline constexpr char NOTIFY_PROMPT_BODY[] = "GAME/NOTIFY_PROMPT_BODY";

// Cloud save.
inline constexpr char ERROR_LOGGING_IN_TITLE[] = "GAME/ERROR_LOGGING_IN_TITLE";
inline constexpr char ERROR_LOGGING_IN_GPGS_MSG[] = "GAME/ERROR_LOGGING_IN_GPGS_MSG";
inline constexpr char CLOUDSAVE_GENERAL_TITLE[] = "GAME/CLOUDSAVE_GENERAL_TITLE";
inline constexpr char CLOUDSAVE_RESTORE_TITLE[] = "GAME/CLOUDSAVE_RESTORE_TITLE";
inline constexpr char CLOUDSAVE_OFFLINE_TITLE[] = "GAME/CLOUDSAVE_OFFLINE_TITLE";
inline constexpr char CLOUDSAVE_NOT_SAVED_YET[] = "GAME/CLOUDSAVE_NOT_SAVED_YET";
inline constexpr char CLOUDSAVE_SAVED_OK[] = "GAME/CLOUDSAVE_SAVED_OK";
inline constexpr char CLOUDSAVE_NO_GAMES_BODY[] = "GAME/CLOUDSAVE_NO_GAMES_BODY";
inline constexpr char CLOUDSAVE_MSG_NO_SAVES[] = "GAME/CLOUDSAVE_MSG_NO_SAVES";
inline constexpr char CLOUDSAVE_BUTTON_INFO[] = "GAME/CLOUDSAVE_BUTTON_INFO";
inline constexpr char CLOUDSAVE_BUTTON_RESTORE[] = "GAME/CLOUDSAVE_BUTTON_RESTORE";
inline constexpr char CLOUDSAVE_BUTTON_MORE[] = "GAME/CLOUDSAVE_BUTTON_MORE";
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_SAVE_DATE[] = "GAME/CLOUDSAVE_FILE_DESCRIPTION_SAVE_DATE";
inline constexpr char CLOUDSAVE_DREAM_TALLY[] = "GAME/CLOUDSAVE_DREAM_TALLY";
inline constexpr char CLOUDSAVE_RESTORE_BODY[] = "GAME/CLOUDSAVE_RESTORE_BODY";
inline constexpr char CLOUDSAVE_RESOLVE_KEEP_LOCAL[] = "GAME/CLOUDSAVE_RESOLVE_KEEP_LOCAL";
inline constexpr char CLOUDSAVE_RESOLVE_KEEP_CLOUD[] = "GAME/CLOUDSAVE_RESOLVE_KEEP_CLOUD";
inline constexpr char CLOUDSAVE_NEW_GAME_TITLE[] = "GAME/CLOUDSAVE_NEW_GAME_TITLE";
inline constexpr char CLOUDSAVE_NEW_GAME_BODY[] = "GAME/CLOUDSAVE_NEW_GAME_BODY";
inline constexpr char CLOUDSAVE_DELETE_TITLE[] = "GAME/CLOUDSAVE_DELETE_TITLE";
// The third of these texts comes in two forms, _MINE and _OTHER. A key built from the number alone
// works for 1 and 2, but there is no plain 3 here.
inline constexpr char CLOUDSAVE_VERIFY_DELETE_1[] = "GAME/CLOUDSAVE_VERIFY_DELETE_1";
inline constexpr char CLOUDSAVE_VERIFY_DELETE_2[] = "GAME/CLOUDSAVE_VERIFY_DELETE_2";
inline constexpr char CLOUDSAVE_VERIFY_DELETE_3_MINE[] = "GAME/CLOUDSAVE_VERIFY_DELETE_3_MINE";
inline constexpr char CLOUDSAVE_VERIFY_DELETE_3_OTHER[] = "GAME/CLOUDSAVE_VERIFY_DELETE_3_OTHER";
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_GOOGLE[] = "GAME/CLOUDSAVE_FILE_DESCRIPTION_GOOGLE";
inline constexpr char CLOUDSAVE_ERROR_OFFLINE[] = "GAME/CLOUDSAVE_ERROR_OFFLINE";
// The iOS and Google errors are separate keys, so the caller has to choose the one that fits.
inline constexpr char CLOUDSAVE_ERROR_IOS[] = "GAME/CLOUDSAVE_ERROR_IOS";
inline constexpr char CLOUDSAVE_ERROR_GOOGLE[] = "GAME/CLOUDSAVE_ERROR_GOOGLE";
inline constexpr char CLOUDSAVE_ERROR_NORECORDS[] = "GAME/CLOUDSAVE_ERROR_NORECORDS";
inline constexpr char CLOUDSAVE_RESOLVE_CONFIRM_TITLE[] = "GAME/CLOUDSAVE_RESOLVE_CONFIRM_TITLE";
inline constexpr char CLOUDSAVE_RESOLVE_CONFIRM_DESC[] = "GAME/CLOUDSAVE_RESOLVE_CONFIRM_DESC";
inline constexpr char CLOUDSAVE_RESOLVE_CONFIRM_YES[] = "GAME/CLOUDSAVE_RESOLVE_CONFIRM_YES";
inline constexpr char CLOUDSAVE_RESOLVE_CONFIRM_NO[] = "GAME/CLOUDSAVE_RESOLVE_CONFIRM_NO";
// This name and the three after it differ from their ids, so search the texts for the string, not
// for the name.
inline constexpr char CLOUDSAVE_RESTORE_COMPLETE[] = "GAME/RESTORE_OK_MSG";
inline constexpr char CLOUDSAVE_BUTTON_FIND[] = "GAME/CLOUDSAVE_FIND_MY_GAME";
inline constexpr char CLOUDSAVE_OFFLINE_BODY[] = "GAME/CLOUDSAVE_OFFLINE_BODY_GOOGLE";
// Easily confused with CLOUDSAVE_RESTORE_BODY, whose id is the same without _GOOGLE. They are two
// keys, and a change to one text leaves the other as it was.
inline constexpr char CLOUDSAVE_RESTORE_OFFER[] = "GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE";

// Gifts.
inline constexpr char GIFT_BODY[] = "GAME/GIFT_BODY";
inline constexpr char GIFT_TITLE[] = "GAME/GIFT_TITLE";

// Leagues.
inline constexpr char LEAGUE_NOTIFY_END_BODY[] = "LEAGUE/NOTIFY_END_BODY";
// In this group the LEAGUE_ of the name becomes the category, as in LEAGUE/NOTIFY_ACTION. The
// event keys below stay in GAME and mostly keep EVENT_ in the id.
inline constexpr char LEAGUE_NOTIFY_ACTION[] = "LEAGUE/NOTIFY_ACTION";
inline constexpr char LEAGUE_NOTIFY_END_SHORT_BODY[] = "LEAGUE/NOTIFY_END_SHORT_BODY";
inline constexpr char LEAGUE_NOTIFY_END_LONG_BODY[] = "LEAGUE/NOTIFY_END_LONG_BODY";
inline constexpr char LEAGUE_KILL_TITLE[] = "LEAGUE/KILL_TITLE";
inline constexpr char LEAGUE_KILL_BODY[] = "LEAGUE/KILL_BODY";

// Live events.
inline constexpr char EVENT_TITLE[] = "GAME/EVENT_TITLE";
inline constexpr char EVENT_ANNOUNCED_TITLE[] = "GAME/EVENT_ANNOUNCED_TITLE";
inline constexpr char EVENT_GENERAL_DESC[] = "GAME/EVENT_GENERAL_DESC";
inline constexpr char EVENT_UPDATE_TITLE[] = "GAME/EVENT_UPDATE_TITLE";
inline constexpr char EVENT_UPDATE_DESC[] = "GAME/EVENT_UPDATE_DESC";
inline constexpr char EVENT_STARTS[] = "GAME/EVENT_STARTS";
inline constexpr char EVENT_ENDS[] = "GAME/EVENT_ENDS";
// EVENT_NOTIFICATION_TITLE uses this key too, so a new wording shows in both places.
inline constexpr char EVENT_NEW[] = "GAME/EVENT_NEW";
inline constexpr char EVENT_OVER[] = "GAME/EVENT_OVER";
inline constexpr char EVENT_START_BUTTON[] = "GAME/EVENT_START_BUTTON";
inline constexpr char EVENT_NOTIFICATION_BODY[] = "GAME/EVENT_NOTIFICATION_BODY";
inline constexpr char EVENT_NOTIFICATION_END_BODY[] = "GAME/EVENT_NOTIFICATION_END_BODY";
inline constexpr char EVENT_NOTIFICATION_END_CHALLENGE[] = "GAME/EVENT_NOTIFICATION_END_CHALLENGE";
inline constexpr char EVENT_NOTIFICATION_REMINDER[] = "GAME/EVENT_NOTIFICATION_REMINDER";
inline constexpr char EVENT_INSUF_CURRENCY[] = "GAME/EVENT_INSUF_CURRENCY";
inline constexpr char EVENT_OUTRO_WON_PRIZES[] = "GAME/EVENT_OUTRO_WON_PRIZES";
// Shares its text with EVENT_NEW. A wording of its own needs a new key, added to the texts as well
// as here.
inline constexpr char EVENT_NOTIFICATION_TITLE[] = "GAME/EVENT_NEW";
// A different key from NOW, which is GAME/NOW, and without EVENT_ in its id.
inline constexpr char EVENT_INFO_START_NOW[] = "GAME/RIGHT_NOW";

}  // namespace CommonTermDefines
