/*
 * Names the counters and values that the game keeps about a player, with the few numbers that go
 * with them. Code reads and writes a statistic through its constant, while the save holds the
 * string. The two often differ, so look for the string when reading a save and for the constant
 * when reading code.
 */
#pragma once

/// Keys of the statistics. They are in players' saves, so they never change.
namespace StatDefines {

// Stored as plain "sessions", although it counts plays; SESSIONS_TOTAL has the key
// "sessionsTotal". Mixing them up would add two different counts together.
inline constexpr const char* PLAYS_NORMAL = "sessions";
inline constexpr const char* SESSIONS_CONTIGUOUS = "sessionsContiguous";
inline constexpr const char* SESSIONS_TOTAL = "sessionsTotal";
inline constexpr const char* SCORE_TOTAL = "scoreTotal";
inline constexpr const char* SESSIONS_MINS_TOTAL = "sessionMins";
inline constexpr const char* PLAYS_PRIZEMACHINE = "pachinkoSessions";
// The key says "luckySessions", and renaming it to match the constant would start old players
// again from nothing.
inline constexpr const char* CLAMS_OPENED = "luckySessions";
inline constexpr const char* PRIZE_REFRESH_COUNT = "prizeRefreshCount";
inline constexpr const char* PRIZE_REFRESH_SINCE_RARE = "prizeRefreshRare";
inline constexpr const char* PRIZE_REFRESH_SINCE_THEME = "prizeRefreshTheme";
inline constexpr const char* PRIZE_REFRESH_SINCE_APP_INVITE = "prizeRefreshInvite";
// The same string as LeaderboardIds::MISSIONS_COMPLETED; the keys for stars collected and best
// combo match their leaderboards too.
inline constexpr const char* MISSIONS_COMPLETED = "missionsCompleted";
inline constexpr const char* STORE_REFRESH_COUNT = "storeRefreshCount";
inline constexpr const char* APP_INVITE_OFFER_SINCE_PRIZE_REFRESH = "inviteOffersSincePrizeRefresh";
inline constexpr const char* TOTAL_DISTANCE = "totalDist";
inline constexpr const char* TOTAL_POWERUPS_COLLECTED = "totalPowerups";
inline constexpr const char* TOTAL_STARS_COLLECTED = "totalStarsCollected";
inline constexpr const char* LIVE_EVENTS_ACTIVE = "liveEventsActive";
inline constexpr const char* ACHIEVEMENT_TOAST_SEEN = "achievementToastSeen";
inline constexpr const char* EVENT_CAL_REMINDERS_SET = "eventCalRemindersSet";
inline constexpr const char* SESSION_MINS_LAST_ZONE_DISCOVERY = "sessionMinsLastZoneDisc";
inline constexpr const char* BEST_SCORE = "best";
inline constexpr const char* BEST_COMBO = "bestCombo";
inline constexpr const char* BEST_COMBO_MULTIPLIER = "bestComboMultiplier";
inline constexpr const char* LAST_MINIGAME = "lastMinigameWon";
inline constexpr const char* PRIZE_WARP_GATES = "warpGates";
inline constexpr const char* TOTAL_INTERSTITIALS = "interstitialsTotal";
inline constexpr const char* NEXT_INTERSTITIALS_HINT = "nextInterstitialsHint";
// A number and not a key, unlike its neighbours. It goes with NEXT_INTERSTITIALS_HINT above.
inline constexpr int FIRST_INTERSTITIALS_HINT = 10;
inline constexpr const char* REWARDED_ENGAGEMENT = "rewardedEngagement";
inline constexpr const char* POWERUP_OFFER_TIME = "powerupOfferTime";
inline constexpr const char* NEW_GAMES_STARTED = "newGamesStarted";
inline constexpr const char* SESSIONS_SINCE_DISCORD_OFFER = "sessionsSinceDiscordOffer";
inline constexpr const char* DISCORD_OFFER_YES = "discordOfferYes";
inline constexpr const char* DISCORD_OFFER_NO = "discordOfferNo";
// Challenges have two keys for each kind of score, one for the percentage and one for the issued
// challenge. A new kind needs both.
inline constexpr const char* CHALLENGE_ISSUED_SCORE = "challengeIssuedScore";
inline constexpr const char* CHALLENGE_PERCENTAGE_SCORE = "challengePercentageScore";
inline constexpr const char* CHALLENGE_PERCENTAGE_STACCALOT = "challengePercentageStaccalot";
inline constexpr const char* CHALLENGE_ISSUED_STACCALOT = "challengeIssuedStaccalot";
inline constexpr const char* CHALLENGE_PERCENTAGE_JUGGLIPOP = "challengePercentageJugglipop";
inline constexpr const char* CHALLENGE_ISSUED_JUGGLIPOP = "challengeIssuedJugglipop";
inline constexpr const char* CHALLENGE_PERCENTAGE_MEMORILL = "challengePercentageMemorill";
inline constexpr const char* CHALLENGE_ISSUED_MEMORILL = "challengeIssuedMemorill";
inline constexpr const char* CHALLENGE_PERCENTAGE_NOMMIGOB = "challengePercentageNommigob";
inline constexpr const char* CHALLENGE_ISSUED_NOMMIGOB = "challengeIssuedNommigob";
// Spelt "Spidartto" here but "spidatto" in the leaderboard id, so neither can be built from the
// other.
inline constexpr const char* CHALLENGE_PERCENTAGE_SPIDARTTO = "challengePercentageSpidartto";
inline constexpr const char* CHALLENGE_ISSUED_SPIDARTTO = "challengeIssuedSpidartto";
inline constexpr float CHALLENGE_PERCENTAGE_MAX = 0.9f;
inline constexpr float CHALLENGE_PERCENTAGE_MIN = 0.4f;
inline constexpr float CHALLENGE_PERCENTAGE_STEP = 0.05f;
inline constexpr const char* FORCE_AQUARIUM_RELOAD = "forceAquariumReload";

}  // namespace StatDefines
