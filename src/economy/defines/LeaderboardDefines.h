/*
 * Holds the strings that name each leaderboard, a number that stands for a missing score and two
 * text keys for a failed login. Nothing here runs: code passes these ids on as they are, so their
 * exact spelling and case matter.
 */
#pragma once

/// The game's own ids for its leaderboards.
namespace LeaderboardDefines {

namespace LeaderboardIds {
inline constexpr const char* SCORE = "scorenormal";
inline constexpr const char* TOTAL_FISH = "totalfish";
inline constexpr const char* MISSIONS_COMPLETED = "missionsCompleted";
inline constexpr const char* TOTAL_STARS_COLLECTED = "totalStarsCollected";
inline constexpr const char* TIER_THREE_PLANTS = "tierThreePlants";
inline constexpr const char* BEST_COMBO = "bestCombo";
inline constexpr const char* NOMMIGOB_SCORE = "nommigobScore";
inline constexpr const char* JUGGLIPOP_SCORE = "jugglipopScore";
inline constexpr const char* MEMORILL_SCORE = "memorillScore";
inline constexpr const char* STACK_SCORE = "stackScore";
inline constexpr const char* KNIFE_SCORE = "knifeScore";
// The challenge ids follow no one pattern: this one ends in "Challenge", the rest in "Challenges",
// and the stack and knife ones change their stem too. Don't build one from its score id.
inline constexpr const char* SCORE_CHALLENGE = "scoreChallenge";
inline constexpr const char* NOMMIGOB_SCORE_CHALLENGE = "nommigobScoreChallenges";
inline constexpr const char* JUGGLIPOP_SCORE_CHALLENGE = "jugglipopScoreChallenges";
inline constexpr const char* MEMORILL_SCORE_CHALLENGE = "memorillScoreChallenges";
inline constexpr const char* STACK_SCORE_CHALLENGE = "staccalotScoreChallenges";
inline constexpr const char* KNIFE_SCORE_CHALLENGE = "spidattoScoreChallenges";
}  // namespace LeaderboardIds

// Lies below zero, so that a score of 0 still counts as a score.
inline constexpr int SCORE_UNSET = -1;
inline constexpr const char* BOARD_ID_SCORE_PLAYFAB = "distance";
inline constexpr const char* ERROR_LOGGING_IN_TITLE = "GAME/ERROR_LOGGING_IN_TITLE";
inline constexpr const char* ERROR_LOGGING_IN_GPGS_MSG = "GAME/ERROR_LOGGING_IN_GPGS_MSG";

}  // namespace LeaderboardDefines
