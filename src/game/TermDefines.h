/*
 * Gives a compile-time name to each localisation key that the game's code asks for, so that a
 * mistyped name fails to build instead of failing at lookup. The constants hold keys and not
 * texts, apart from the two sprite tags. The lookup goes by the string alone, so a constant can be
 * renamed freely, but a changed value needs the same change in the texts. Some names differ from
 * their keys, and some keys have two names. Of the two functions at the end, one returns a term
 * still to be localised and the other a finished text.
 */
#pragma once

#include <string>

/// The terms that the game's screens, dialogs and notifications show. Their texts are in content/text.
namespace TermDefines {

// General. A value that ends in "_" or "/" is a prefix, completed by its user.
inline constexpr char GAME_NAME[] = "GAME/GAME_NAME";
inline constexpr char FREE[] = "GAME/FREE";
inline constexpr char UPDATE[] = "GAME/UPDATE";
inline constexpr char YES[] = "GAME/YES";
inline constexpr char NO[] = "GAME/NO";
inline constexpr char OK[] = "GAME/OK";
// The tutorial steps are three whole keys, not one prefix with a number added, so a further step
// needs a constant of its own.
inline constexpr char TUTORIAL_1[] = "GAME/TUTORIAL_1";
inline constexpr char TUTORIAL_2[] = "GAME/TUTORIAL_2";
inline constexpr char TUTORIAL_3[] = "GAME/TUTORIAL_3";
inline constexpr char TAP_TO_CONTINUE[] = "GAME/TAP_TO_CONTINUE";
inline constexpr char TAP_TO_OPEN[] = "GAME/TAP_TO_OPEN";
inline constexpr char CHOOSE_A_PEARL[] = "GAME/CHOOSE_A_PEARL";
inline constexpr char BEST[] = "GAME/BEST";
inline constexpr char CLEAR[] = "GAME/CLEAR";
inline constexpr char DELETE[] = "GAME/DELETE";
inline constexpr char DELETE_TITLE[] = "GAME/DELETE_TITLE";
inline constexpr char DELETE_BODY[] = "GAME/DELETE_BODY";
inline constexpr char CANCEL[] = "GAME/CANCEL";
inline constexpr char CARD_COMMON[] = "GAME/CARD_COMMON";
inline constexpr char CARD_RARE[] = "GAME/CARD_RARE";
inline constexpr char CARD_SEASONAL[] = "GAME/CARD_SEASONAL";
inline constexpr char FISH_ANCESTOR[] = "GAME/FISH_ANCESTOR";
inline constexpr char AQ_PLACEMENT_SMALL[] = "GAME/AQ_PLACEMENT_SMALL";
inline constexpr char AQ_PLACEMENT_LARGE[] = "GAME/AQ_PLACEMENT_LARGE";
inline constexpr char FISH[] = "GAME/FISH";
inline constexpr char FISH_X_OF_Y[] = "GAME/FISH_X_OF_Y";
inline constexpr char CLEAR_THIS_ROCK[] = "GAME/CLEAR_THIS_ROCK";
inline constexpr char DAY_TAG[] = "GAME/DAY_TAG";
inline constexpr char HOUR_TAG[] = "GAME/HOUR_TAG";
inline constexpr char MINUTE_TAG[] = "GAME/MINUTE_TAG";
inline constexpr char SECOND_TAG[] = "GAME/SECOND_TAG";
inline constexpr char LEARN_MORE[] = "GAME/LEARN_MORE";
// INTO is spelled this way in the key as well as in the name. Correcting one string alone would
// break the match with the texts.
inline constexpr char VERSION_INTO_TEXT_ANDROID[] = "GAME/VERSION_INTO_TEXT_ANDROID";
inline constexpr char RESOLUTION_TITLE[] = "GAME/RESOLUTION_TITLE";
inline constexpr char RESOLUTION_REDUCE_DESC[] = "GAME/RESOLUTION_REDUCE_DESC";
inline constexpr char BACK[] = "GAME/BACK";
inline constexpr char ERROR[] = "GAME/ERROR";
// SHARE_SCORE_MINIGAME_TXT below has the same key, so a new wording shows in both places.
inline constexpr char SHARE_SCORE_SCREENSHOT_TXT[] = "GAME/SHARE_SCORE_SCREENSHOT_TXT";
inline constexpr char DECOCARD_SET_NUMBER[] = "GAME/DECOCARD_SET_NUMBER";
inline constexpr char MINIGAME_CHALLENGE_DESC[] = "GAME/MINIGAME_CHALLENGE_DESC";
inline constexpr char CHANGEE_TOGGLE_ON[] = "GAME/CHANGEE_TOGGLE_ON";
inline constexpr char CHANGEE_TOGGLE_OFF[] = "GAME/CHANGEE_TOGGLE_OFF";
// This key and the next have no table before a slash, unlike their neighbours, so code that splits
// a key at the slash must allow for them.
inline constexpr char X2[] = "X2";
inline constexpr char X5[] = "X5";
// The key says WHATSNEW, not VERSION_INTRO; search the texts by the value and not by the name.
inline constexpr char VERSION_INTRO_TITLE[] = "GAME/WHATSNEW_TITLE";
// Uses the ZONE key, and so is a different text from the score screenshot's.
inline constexpr char SHARE_SCREENSHOT_TXT[] = "GAME/SHARE_ZONE_SCREENSHOT_TXT";
inline constexpr char SHARE_SCORE_MINIGAME_TXT[] = "GAME/SHARE_SCORE_SCREENSHOT_TXT";
// This key and the next two belong to the ACHIEVEMENTS table, not to GAME.
inline constexpr char ACHIEVEMENT_SECRET_DESC[] = "ACHIEVEMENTS/ACHIEVEMENT_DESC_SECRET";
inline constexpr char CHANGEE_ACHIEVEMENT_TITLE[] = "ACHIEVEMENTS/ACHIEVEMENT_COLLECT_TITLE_4";
// A separate key ending in 4B. It is not made from the title above, so both have to be translated.
inline constexpr char CHANGEE_ACHIEVEMENT_TITLE_OWNED[] = "ACHIEVEMENTS/ACHIEVEMENT_COLLECT_TITLE_4B";
inline constexpr char NEWS_TITLE[] = "GAME/NEWS";
// The key is CHECK_IT_OUT, with no NEWS in it, and the next one turns the words round to
// GENERAL_NEWS.
inline constexpr char NEWS_CHECK_IT[] = "GAME/CHECK_IT_OUT";
inline constexpr char NEWS_GENERIC[] = "GAME/GENERAL_NEWS";
inline constexpr char ACTION_GOTO_SETTINGS[] = "GAME/ACTION_GOTO_SETTINGS";
inline constexpr char XPROMO_TAVRO_TITLE[] = "GAME/XPROMO_TAVRO_TITLE";
inline constexpr char XPROMO_TAVRO_BODY[] = "GAME/XPROMO_TAVRO_BODY";
inline constexpr char RESOLUTION_HIGH_DESC[] = "GAME/RESOLUTION_HIGH_DESC";
inline constexpr char RESOLUTION_LOW_DESC[] = "GAME/RESOLUTION_LOW_DESC";
inline constexpr char NOW[] = "GAME/NOW";
inline constexpr char DEMO_DISCLAIMER[] = "GAME/DEMO_DISCLAIMER";

// Currencies, the shop and adverts.
inline constexpr char SOFT_CURRENCY[] = "GAME/SOFT_CURRENCY";
inline constexpr char PREMIUM_CURRENCY[] = "GAME/PREMIUM_CURRENCY";
// A term of its own, not the plain name put into lower case by code, so each language can decide
// how the word looks.
inline constexpr char SOFT_CURRENCY_LOWER[] = "GAME/SOFT_CURRENCY_LOWER";
inline constexpr char PREMIUM_CURRENCY_LOWER[] = "GAME/PREMIUM_CURRENCY_LOWER";
inline constexpr char REFRESH_CONFIRM_BODY[] = "GAME/REFRESH_CONFIRM_BODY";
inline constexpr char REFRESH_CONFIRM_BUTTON[] = "GAME/REFRESH_CONFIRM_BUTTON";
inline constexpr char DAILY_SPECIALS_DESC_TIME[] = "GAME/DAILY_SPECIALS_DESC_TIME";
// The spelling is part of the key, so it can only be changed together with the texts.
inline constexpr char ADVERT_SUCESSFULL[] = "GAME/ADVERT_SUCESSFULL";
// Plural and single are two keys, and the caller picks one by the amount.
inline constexpr char SHOP_FUNGLES_MAIN_PLURAL[] = "GAME/SHOP_FUNGLES_MAIN_PLURAL";
inline constexpr char SHOP_FUNGLES_MAIN_SINGLE[] = "GAME/SHOP_FUNGLES_MAIN_SINGLE";
inline constexpr char PURCHASE_FAILED_TITLE[] = "GAME/PURCHASE_FAILED_TITLE";
inline constexpr char PURCHASE_FAILED_BODY[] = "GAME/PURCHASE_FAILED_BODY";
// Gems are the premium currency and shells the soft one, as the cloud save descriptions further
// down pair them.
inline constexpr char PURCHASE_INSUF_GEMS_TITLE[] = "GAME/PURCHASE_INSUF_GEMS_TITLE";
inline constexpr char PURCHASE_INSUF_GEMS_BODY[] = "GAME/PURCHASE_INSUF_GEMS_BODY";
inline constexpr char PURCHASE_INSUF_SHELLS_TITLE[] = "GAME/PURCHASE_INSUF_SHELLS_TITLE";
inline constexpr char PURCHASE_INSUF_SHELLS_BODY[] = "GAME/PURCHASE_INSUF_SHELLS_BODY";
inline constexpr char SPECIAL_PURCHASED[] = "GAME/SPECIAL_PURCHASED";
inline constexpr char PREMIUM_DESC[] = "GAME/PREMIUM_DESC";
// Not a key: this and the next are sprite tags that go into a text as they stand. The number
// selects the sprite, 0 for the soft currency and 1 for the premium one, so the order of the
// sprites must match.
inline constexpr char SOFT_CURRENCY_SPRITE[] = "<sprite=0>";
inline constexpr char PREMIUM_CURRENCY_SPRITE[] = "<sprite=1>";
// The same key as DAILY_SPECIALS_DESC_TIME; the two names always show the same text.
inline constexpr char DAILY_SPECIALS_TIME_TEXT[] = "GAME/DAILY_SPECIALS_DESC_TIME";
// The SHOP part of this name and the next two is not in their keys.
inline constexpr char SHOP_BEST_VALUE[] = "GAME/BEST_VALUE";
inline constexpr char SHOP_MOST_POPULAR[] = "GAME/MOST_POPULAR";
inline constexpr char SHOP_ON_SALE[] = "GAME/ON_SALE";
// Not a whole key, so it must not be localised as it is. A suffix of 1, for example, would make it
// GAME/ADVERT_LOADING_1.
inline constexpr char ADVERT_LOADING[] = "GAME/ADVERT_LOADING_";
// The key starts with OFFER, unlike that of ADVERT_LOADING.
inline constexpr char ADVERT_FAILED[] = "GAME/OFFER_ADVERT_FAILED";
inline constexpr char SPECIAL_ALREADY_PURCHASED_TITLE[] = "GAME/SPECIAL_ALREADY_PURCHASED_TITLE";
inline constexpr char SPECIAL_ALREADY_PURCHASED_BODY[] = "GAME/SPECIAL_ALREADY_PURCHASED_BODY";

// Cloud save.
inline constexpr char RESTORE_OK_MSG[] = "GAME/RESTORE_OK_MSG";
inline constexpr char CLOUDSAVE_GENERAL_TITLE[] = "GAME/CLOUDSAVE_GENERAL_TITLE";
inline constexpr char CLOUDSAVE_NOT_SAVED_YET[] = "GAME/CLOUDSAVE_NOT_SAVED_YET";
inline constexpr char CLOUDSAVE_SAVED_OK[] = "GAME/CLOUDSAVE_SAVED_OK";
// The iOS and Google descriptions are both compiled in on every platform, so the choice between
// them is left to the user of the constants.
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_IOS[] = "GAME/CLOUDSAVE_FILE_DESCRIPTION_IOS";
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_GOOGLE[] = "GAME/CLOUDSAVE_FILE_DESCRIPTION_GOOGLE";
inline constexpr char CLOUDSAVE_BUTTON_INFO[] = "GAME/CLOUDSAVE_BUTTON_INFO";
inline constexpr char CLOUDSAVE_BUTTON_RESTORE[] = "GAME/CLOUDSAVE_BUTTON_RESTORE";
inline constexpr char CLOUDSAVE_BUTTON_MORE[] = "GAME/CLOUDSAVE_BUTTON_MORE";
inline constexpr char ERROR_LOGGING_IN_TITLE[] = "GAME/ERROR_LOGGING_IN_TITLE";
// A second name for the key of RESTORE_OK_MSG.
inline constexpr char RESTORE_COMPLETE_MSG[] = "GAME/RESTORE_OK_MSG";
// The key ends in GOOGLE though the name does not. CLOUDSAVE_RESTORE_OFFER shares it, so rewording
// the one rewords the other.
inline constexpr char CLOUDSAVE_RESTORE_BODY[] = "GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE";
inline constexpr char CLOUDSAVE_OFFLINE_BODY[] = "GAME/CLOUDSAVE_OFFLINE_BODY_GOOGLE";
inline constexpr char CLOUDSAVE_RESTORE_OFFER[] = "GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE";
inline constexpr char CLOUDSAVE_BUTTON_FIND[] = "GAME/CLOUDSAVE_FIND_MY_GAME";
// This and the next two are general insert terms under cloud save names. Their keys do not mention
// the cloud, so a search of the texts for CLOUDSAVE will miss them.
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_FISH[] = "GAME/FISH_INSERT_LOWER";
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_GEMS[] = "GAME/PREMIUM_CURRENCY_INSERT_LOWER";
inline constexpr char CLOUDSAVE_FILE_DESCRIPTION_SHELLS[] = "GAME/SOFT_CURRENCY_INSERT_LOWER";

// The prize machine's result.
inline constexpr char PRIZE_RESULT_WON[] = "GAME/PRIZE_RESULT_WON";
inline constexpr char PRIZE_RESULT_MISSED[] = "GAME/PRIZE_RESULT_MISSED";

// Notifications.
inline constexpr char HOW_TO_NOTIFICATIONS_TITLE[] = "GAME/HOW_TO_NOTIFICATIONS_TITLE";
inline constexpr char NOTIFICATION_REQ_MSG[] = "GAME/NOTIFICATION_REQ_MSG";
inline constexpr char PUSH_CLAM_READY_BODY[] = "GAME/PUSH_CLAM_READY_BODY";
inline constexpr char PUSH_CLAM_LONG_TIME[] = "GAME/PUSH_CLAM_LONG_TIME";
inline constexpr char PUSH_CLAM_READY_TITLE[] = "GAME/PUSH_CLAM_READY_TITLE";
inline constexpr char PUSH_NEW_PRIZES_TITLE[] = "GAME/PUSH_NEW_PRIZES_TITLE";
// The two bodies are separate keys, so the choice between them is made in code before the lookup.
inline constexpr char PUSH_NEW_PRIZES_BODY_STATIC[] = "GAME/PUSH_NEW_PRIZES_BODY_STATIC";
inline constexpr char PUSH_NEW_PRIZES_BODY_INCLUDING[] = "GAME/PUSH_NEW_PRIZES_BODY_INCLUDING";
// The REQ of the name is absent from the key, while NOTIFICATION_REQ_MSG has it in both.
inline constexpr char NOTIFICATION_REQ_TITLE[] = "GAME/NOTIFICATIONS_TITLE";
inline constexpr char PUSH_NEW_MISSION[] = "GAME/PUSH_NEW_MISSION";
inline constexpr char PUSH_MISSIONS_FULL[] = "GAME/PUSH_MISSIONS_FULL";
inline constexpr char PUSH_MISSIONS_FULL_TITLE[] = "GAME/PUSH_MISSIONS_FULL_TITLE";

// Live events.
inline constexpr char EVENT_TOKEN_CONVERSION[] = "GAME/EVENT_TOKEN_CONVERSION";
inline constexpr char EVENT_BUNDLE_TIMER[] = "GAME/EVENT_BUNDLE_TIMER";
inline constexpr char EVENT_TITLE_CHALLENGE[] = "GAME/EVENT_TITLE_CHALLENGE";
inline constexpr char EVENT_ENDS_CHALLENGE[] = "GAME/EVENT_ENDS_CHALLENGE";
// Easily confused with EVENT_TITLE_CHALLENGE above: the key here is EVENT_CHALLENGE_TITLE, with
// the last two words the other way round, and it is a different text.
inline constexpr char EVENT_NEW_CHALLENGE[] = "GAME/EVENT_CHALLENGE_TITLE";
inline constexpr char EVENT_NOTIFICATION_END_CHALLENGE[] = "GAME/EVENT_NOTIFICATION_END_CHALLENGE";
inline constexpr char CALENDAR_REMINDER_TITLE[] = "GAME/CALENDAR_REMINDER_TITLE";
inline constexpr char CALENDAR_REMINDER_DESC[] = "GAME/CALENDAR_REMINDER_DESC";
// In this key and the next, HOW_TO comes before CALENDAR, the reverse of the names.
inline constexpr char CALENDAR_HOW_TO_MESSAGE[] = "GAME/HOW_TO_CALENDAR_MSG";
inline constexpr char CALENDAR_HOW_TO_CALENDAR_TITLE[] = "GAME/HOW_TO_CALENDAR_TITLE";
inline constexpr char EVENT_PLAYMORE_TITLE[] = "GAME/EVENT_PLAYMORE_TITLE";
inline constexpr char EVENT_PLAYMORE_DESC[] = "GAME/EVENT_PLAYMORE_DESC";
inline constexpr char CALENDAR_ASKAGAIN_BUTTON[] = "GAME/CALENDAR_ASKAGAIN_BUTTON";
inline constexpr char CALENDAR_NOTHANKS_BUTTON[] = "GAME/CALENDAR_NOTHANKS_BUTTON";
inline constexpr char CALENDAR_DENY_TEXT[] = "GAME/CALENDAR_DENY_TEXT";

// Consent.
inline constexpr char GDPR_OPTIONS_ADVERTISING_DESCRIPTION_YES[] = "GAME/GDPR_OPTIONS_ADVERTISING_DESCRIPTION_YES";
inline constexpr char GDPR_OPTIONS_ADVERTISING_DESCRIPTION_NO[] = "GAME/GDPR_OPTIONS_ADVERTISING_DESCRIPTION_NO";
inline constexpr char GDPR_OPTIONS_SERVER_DESCRIPTION_YES[] = "GAME/GDPR_OPTIONS_SERVER_DESCRIPTION_YES";
inline constexpr char GDPR_OPTIONS_SERVER_DESCRIPTION_NO[] = "GAME/GDPR_OPTIONS_SERVER_DESCRIPTION_NO";
// The key is the general PRIVACY_POLICY, without the GDPR prefix of the name.
inline constexpr char GDPR_PRIVACY[] = "GAME/PRIVACY_POLICY";
inline constexpr char AGECONSENT_TITLE[] = "GAME/AGE_CONSENT_GLOBAL";

// Leagues.
inline constexpr char LEAGUE_RESULTS_BODY[] = "GAME/LEAGUE_RESULTS_BODY";
// The results have a STAY and a PRO form, but no DEM form as the rank texts below do.
inline constexpr char LEAGUE_RESULTS_COMP_STAY[] = "GAME/LEAGUE_RESULTS_COMP_STAY";
inline constexpr char LEAGUE_RESULTS_COMP_PRO[] = "GAME/LEAGUE_RESULTS_COMP_PRO";
inline constexpr char LEAGUE_RESULTS_TITLE[] = "GAME/LEAGUE_RESULTS_TITLE";
// The rank texts come in STAY, PRO and DEM forms. Only PRO and DEM have a title of their own, so a
// title cannot be formed for STAY by changing the ending.
inline constexpr char LEAGUE_RANK_BODY_STAY[] = "GAME/LEAGUE_RANK_BODY_STAY";
inline constexpr char LEAGUE_RANK_BODY_PRO[] = "GAME/LEAGUE_RANK_BODY_PRO";
inline constexpr char LEAGUE_RANK_TITLE_PRO[] = "GAME/LEAGUE_RANK_TITLE_PRO";
inline constexpr char LEAGUE_RANK_TITLE_DEM[] = "GAME/LEAGUE_RANK_TITLE_DEM";
inline constexpr char LEAGUE_RANK_BODY_DEM[] = "GAME/LEAGUE_RANK_BODY_DEM";
inline constexpr char LEAGUE_COMPLETE_TITLE[] = "GAME/LEAGUE_COMPLETE_TITLE";
inline constexpr char LEAGUE_COMPLETE_BODY[] = "GAME/LEAGUE_COMPLETE_BODY";
inline constexpr char LEAGUE_PRIZES[] = "GAME/LEAGUE_PRIZES";
inline constexpr char LEAGUE_TIME[] = "GAME/LEAGUE_TIME";
inline constexpr char LEAGUE_NAME_SHORT[] = "GAME/LEAGUE_NAME_SHORT";
inline constexpr char LEAGUE_NAME_INVALID[] = "GAME/LEAGUE_NAME_INVALID";
inline constexpr char LEAGUE_NAME_SERVER[] = "GAME/LEAGUE_NAME_SERVER";
inline constexpr char LEAGUE_NAME_TITLE[] = "GAME/LEAGUE_NAME_TITLE";
inline constexpr char LEAGUE_TITLE[] = "GAME/LEAGUE_TITLE";
inline constexpr char PROMOTION_ZONE[] = "GAME/PROMOTION_ZONE";
inline constexpr char CHAMPION_PRIZE[] = "GAME/CHAMPION_PRIZE";
inline constexpr char CHAMPION_TITLE[] = "GAME/CHAMPION_TITLE";
inline constexpr char CHAMPION_PRIZE_BODY[] = "GAME/CHAMPION_PRIZE_BODY";
inline constexpr char CHAMPION_STAY_BODY[] = "GAME/CHAMPION_STAY_BODY";
inline constexpr char BEST_WEEKLY_BODY[] = "GAME/BEST_WEEKLY_BODY";
inline constexpr char LEAGUE_ENDED[] = "GAME/LEAGUE_ENDED";
inline constexpr char LEAGUES_ONLINE_ERROR[] = "GAME/LEAGUES_ONLINE_ERROR";
inline constexpr char REPORT_PLAYER[] = "GAME/REPORT_PLAYER";
inline constexpr char REPORT_PLAYER_BODY[] = "GAME/REPORT_PLAYER_BODY";
inline constexpr char REPORT_PLAYER_RENAMED[] = "GAME/REPORT_PLAYER_RENAMED";
inline constexpr char LEAGUE_UI_TITLE[] = "GAME/LEAGUE_UI_TITLE";
inline constexpr char LEAGUES_TURN_OFF[] = "GAME/LEAGUES_TURN_OFF";
inline constexpr char LEAGUE_UPDATE_REQUIRED[] = "GAME/LEAGUE_UPDATE_REQUIRED";
inline constexpr char LEAGUES_OFFLINE[] = "GAME/LEAGUES_OFFLINE";
inline constexpr char EDIT_PROFILE[] = "GAME/EDIT_PROFILE";
// The key ends in NEW, which the name leaves out. LeagueAuthErrorBodyTerm returns this one.
inline constexpr char LEAGUES_ERROR_AUTH_BODY_GPGS[] = "GAME/LEAGUES_ERROR_AUTH_BODY_GPGS_NEW";
// A prefix that GetLeagueName completes with the rank number, so the texts need one entry for each
// rank in use. The join works because the number is a std::string; two of these arrays cannot be
// added to each other.
inline constexpr char RANK_TABLE[] = "RANKS/";

// Gifts.
inline constexpr char GIFT_PANEL_RECEIVE_BODY_NAME[] = "GAME/GIFT_PANEL_RECEIVE_BODY_NAME";
inline constexpr char GIFT_PANEL_RECEIVE_BODY_NONAME[] = "GAME/GIFT_PANEL_RECEIVE_BODY_NONAME";
inline constexpr char GIFT_PANEL_RECEIVE[] = "GAME/GIFT_PANEL_RECEIVE";
inline constexpr char GIFT_PANEL_SEND_FULL[] = "GAME/GIFT_PANEL_SEND_FULL";
inline constexpr char GIFT_PANEL_SEND_FULL_MINUTES[] = "GAME/GIFT_PANEL_SEND_FULL_MINUTES";
inline constexpr char GIFT_PANEL_SEND[] = "GAME/GIFT_PANEL_SEND";
inline constexpr char GIFT_ERROR_TITLE[] = "GAME/GIFT_ERROR_TITLE";
// The error keys are not a plain run of numbers: 1 and 3 each have a B form as well. A key built
// from a number alone would miss those two.
inline constexpr char GIFT_ERROR_1[] = "GAME/GIFT_ERROR_1";
inline constexpr char GIFT_ERROR_1B[] = "GAME/GIFT_ERROR_1B";
inline constexpr char GIFT_ERROR_2[] = "GAME/GIFT_ERROR_2";
inline constexpr char GIFT_ERROR_3[] = "GAME/GIFT_ERROR_3";
inline constexpr char GIFT_ERROR_3B[] = "GAME/GIFT_ERROR_3B";
inline constexpr char GIFT_ERROR_4[] = "GAME/GIFT_ERROR_4";
inline constexpr char GIFT_ERROR_5[] = "GAME/GIFT_ERROR_5";
inline constexpr char GIFT_ERROR_6[] = "GAME/GIFT_ERROR_6";
inline constexpr char GIFT_ERROR_OFFLINE[] = "GAME/GIFT_ERROR_OFFLINE";
inline constexpr char GIFT_PUSH_TITLE[] = "GAME/GIFT_PUSH_TITLE";
// Three separate messages with whole keys; adding a fourth needs both a constant and a text.
inline constexpr char GIFT_PUSH_MESSAGE_1[] = "GAME/GIFT_PUSH_MESSAGE_1";
inline constexpr char GIFT_PUSH_MESSAGE_2[] = "GAME/GIFT_PUSH_MESSAGE_2";
inline constexpr char GIFT_PUSH_MESSAGE_3[] = "GAME/GIFT_PUSH_MESSAGE_3";
inline constexpr char GIFT_MESSAGE[] = "GAME/GIFT_MESSAGE";
inline constexpr char GIFT_PANEL_TITLE[] = "GAME/GIFT_PANEL_TITLE";
inline constexpr char GIFT_DISABLE_CONFIRMATION[] = "GAME/GIFT_DISABLE_CONFIRMATION";
inline constexpr char THANK_YOU_LETTER_PLAYERNAME[] = "GAME/THANK_YOU_LETTER_PLAYERNAME";
// The wording for a letter without a player name is a key of its own, not the key above with an
// empty name put in.
inline constexpr char THANK_YOU_LETTER_PLAYERNAME_EMPTY[] = "GAME/THANK_YOU_LETTER_PLAYERNAME_EMPTY";
inline constexpr char ITEM_CATEGORY_PELLUNA[] = "GAME/ITEM_CATEGORY_PELLUNA";
inline constexpr char ITEM_CATEGORY_STARPANT[] = "GAME/ITEM_CATEGORY_STARPANT";
// Another prefix, as the last underscore shows: the caller has to add the rest before looking it
// up.
inline constexpr char THANK_YOU_LETTER_PHOTO[] = "GAME/THANK_YOU_LETTER_PHOTO_";

/// What to tell a player whom the leagues could not sign in.
inline std::string LeagueAuthErrorBodyTerm() { return LEAGUES_ERROR_AUTH_BODY_GPGS; }
/// Already translated.
std::string GetLeagueName(int rank);

}  // namespace TermDefines
