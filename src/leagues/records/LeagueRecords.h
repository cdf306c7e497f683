#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "leagues/UserProfileData.h"
#include "leagues/records/XpEventStats.h"

class Fields;

/// The answer codes of the league server, which are the HTTP statuses of its answers, and the client's own codes for
/// what went wrong on the way.
enum class RequestErrorCodes {
    OK = 200,
    BAD_REQUEST = 400,
    UNAUTHORISED = 401,  ///< The games-service authorisation was refused or missing.
    TIMEOUT = 408,
    BAD_NAME = 480,       ///< The display name was refused.
    NETWORK_ERROR = 481,  ///< The device is offline.
    BAD_RESPONSE = 482,   ///< The answer was unusable.
    INTERNAL_SERVER_ERROR = 500,
    SERVER_UNAVAILABLE = 503,
    USER_NOT_FOUND = 550,
    SERVER_OVERLOADED = 551,  ///< Clients are to back off.
    INCOMPATIBLE_VERSION = 552,
    TOKEN_EXPIRED = 560,
    INVALID_SCORE = 570,
};

/// The code of a status the server may answer with, or none.
bool IsRequestErrorCode(int status);
/// "SERVER_OVERLOADED" and so on.
std::string_view RequestErrorCodeName(RequestErrorCodes code);

namespace LeagueDefines {

enum class PromoStatus { DEMOTE = -1, STAY = 0, PROMOTE = 1 };

/// Placings up to `promoBracketTop` go up (unless the league is the top one), those up to `promoBracketMid` stay, and
/// the rest go down; nobody leaves rank 0 downward. -1 as a bracket means the league has no such zone.
PromoStatus CalcPromotionStatus(int placing, int promoBracketTop, int promoBracketMid, int rankCurrent, int rankMax);

}  // namespace LeagueDefines

/// Versions the server raises when a week rolls over, a table changes and a league's profiles change.
struct ServerSyncData {
    static constexpr int64_t SYNC_IGNORE = -1;

    void Describe(Fields& fields);

    int64_t leagueRollover = SYNC_IGNORE;
    int64_t tableUpdated = SYNC_IGNORE;
    int64_t profilesUpdated = SYNC_IGNORE;
};

/// The games-service authorisation that a login or registration carries.
struct ClientAuthInfo {
    void Describe(Fields& fields);

    std::string provider;  ///< "GOOGLE_PLAY", "LOCAL_MOCK" ...
    std::string data;      ///< The provider's values as an object text, such as {"token" : "..."}.
};

struct LeagueTableData {
    struct LeagueTableRow {
        void Describe(Fields& fields);

        std::string id;
        int xp = 0;                                  ///< This week's.
        std::vector<XpEventStats::EventStat> xpEvs;  ///< This week's statistics.
    };

    void Describe(Fields& fields);

    int64_t sync = 0;
    std::vector<LeagueTableRow> rows;  ///< In the server's order.
    int rank = 0;
    int mid = -1;         ///< The last placing that stays in this league; -1 for none.
    int top = -1;         ///< The last placing that is promoted; -1 for none.
    int64_t endTime = 0;  ///< Milliseconds since 1970, UTC.
};

/// The reward of each placing, as parallel lists.
struct LeagueInfoData {
    void Describe(Fields& fields);

    std::vector<int> rewardCount;
    std::vector<std::string> rewardId;
};

/// A finished week, as the server delivers it until the player has seen it.
struct LeagueResultData {
    void Describe(Fields& fields);

    std::vector<std::string> rewards;
    int leaguePlacing = -1;
    int rankPrev = 0;
    int rankNow = 0;
    int bestRankPrev = 0;
    int rolloverBonus = 0;  ///< XP the new week starts with.
    LeagueTableData finalTable;
    std::vector<UserProfileData> profiles;
};

/// One XP event: a value, copied rather than shared.
struct XpEventData {
    static constexpr int SCORE_HANDLED_BY_EVENT = -1;

    void Describe(Fields& fields);

    static XpEventData Create(const std::string& eventType, int scoreValue, int generation,
                              std::string_view checksumKey);
    static std::vector<XpEventData> CreateAsBundle(const std::string& eventType, int scoreValue, int generation,
                                                   std::string_view checksumKey);
    /// The hash of the event's type, score and generation with the key that the league server shares.
    static uint64_t GenerateChecksum(const std::string& xpEvent, int scoreValue, int scoreCounter,
                                     std::string_view checksumKey);

    std::string eventType;  ///< "gc" for a finished run.
    int scoreValue = 0;
    int generation = 0;  ///< The player's running count of events, from 1.
    uint64_t checksum = 0;
};

/// The part of an access token that the client reads.
struct ServerAccessPayload {
    void Describe(Fields& fields);

    int64_t exp = 0;  ///< Seconds since 1970, UTC.
};

namespace NetUtils {

/// SHA-256 of the UTF-8 text, folded into 64 bits by XOR of its four little-endian words.
uint64_t GetUInt64Hash(std::string_view text);

}  // namespace NetUtils
