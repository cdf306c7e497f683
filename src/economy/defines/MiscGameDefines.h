/*
 * Gathers unrelated constants for the whole game: version thresholds, starting balances, frame
 * timing, text markers, screenshot slots and web addresses. Its one function hands back a game id
 * for the server as a string of the caller's own.
 */
#pragma once

#include <string>

/// Constants that belong to no one area.
namespace MiscGameDefines {

inline constexpr int VERSION_FIRST_CLOUD_SAVE = 78;
inline constexpr int VERSION_APP_TRANSPARENCY = 316;
inline constexpr int STARTING_COINS = 0;
inline constexpr int STARTING_PREMIUM = 0;
// One above the 60 frames a second that FRAME_TIME_60 is worked out from, so don't derive either
// from the other.
inline constexpr int TARGET_FRAME_RATE = 61;
inline constexpr int FPS_30 = 30;
// In seconds: 1 / 60 = 0.016666668 as a float.
inline constexpr float FRAME_TIME_60 = 0.016666668f;
inline constexpr int SHOP_MIN_DRAG_DISTANCE = 10;
inline constexpr const char* RTL_SPACE_SYMBOL = "^";
inline constexpr const char* CLAM_PAUSE_TAG = "<pause>";
inline constexpr const char* CLAM_DREAM_TAG = "<fullAquarium>";
inline constexpr const char* PRIZEHURRY = "prizeHurry";
// The two screenshot indexes must stay distinct, or one picture would stand for both occasions.
inline constexpr int SCREENIE_INDEX_DEATH = 0;
inline constexpr int SCREENIE_INDEX_NEW_ZONE = 1;
inline constexpr const char* FILE_BEST_SCORE_SCREENSHOT = "bestScoreScreenshot";
inline constexpr int DISCORD_OFFER_SESSIONS = 20;
inline constexpr const char* OPTIONS_REWARDED_ADS = "rewardedAds";
inline constexpr const char* GAME_LINK = "https://pelluna.example/";
inline constexpr const char* MERCH_URL = "https://pelluna.example/shop";
inline constexpr const char* DISCORD_URL_OPTIONS = "https://pelluna.example/chat";
/// The pages of our other games that the aquarium's visitors come from.
inline constexpr const char* TAVROSK_URL = "https://pelluna.example/tavrosk";
inline constexpr const char* NIMBREL_URL = "https://pelluna.example/nimbrel";
inline constexpr const char* APP_INVITE_DEEPLINK = "https://";

std::string GetServerGameId();

}  // namespace MiscGameDefines
