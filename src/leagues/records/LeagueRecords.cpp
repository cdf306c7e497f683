/*
 * Gives the league's records their field names and holds the rules computed on them: error code
 * lookup, promotion zones and event checksums. Each Describe hands Fields pairs of a name and a
 * member, and nested records, such as a result's final table, are passed on as fields.
 * XpEventData::Create attaches a checksum built on GetUInt64Hash. The saved XP cache takes its
 * scrambling key from the same hash, so a change to it affects both.
 */
#include "leagues/records/LeagueRecords.h"

#include <array>

#include "engine/core/Fields.h"
#include "platform/encoding/Digest.h"

namespace {

// Both lookups below read this one list, so a code added only to the enum is neither recognised as
// an error nor named.
constexpr std::array ERROR_CODES = {
    std::pair{RequestErrorCodes::OK, "OK"},
    std::pair{RequestErrorCodes::BAD_REQUEST, "BAD_REQUEST"},
    std::pair{RequestErrorCodes::UNAUTHORISED, "UNAUTHORISED"},
    std::pair{RequestErrorCodes::TIMEOUT, "TIMEOUT"},
    std::pair{RequestErrorCodes::BAD_NAME, "BAD_NAME"},
    std::pair{RequestErrorCodes::NETWORK_ERROR, "NETWORK_ERROR"},
    std::pair{RequestErrorCodes::BAD_RESPONSE, "BAD_RESPONSE"},
    std::pair{RequestErrorCodes::INTERNAL_SERVER_ERROR, "INTERNAL_SERVER_ERROR"},
    std::pair{RequestErrorCodes::SERVER_UNAVAILABLE, "SERVER_UNAVAILABLE"},
    std::pair{RequestErrorCodes::USER_NOT_FOUND, "USER_NOT_FOUND"},
    std::pair{RequestErrorCodes::SERVER_OVERLOADED, "SERVER_OVERLOADED"},
    std::pair{RequestErrorCodes::INCOMPATIBLE_VERSION, "INCOMPATIBLE_VERSION"},
    std::pair{RequestErrorCodes::TOKEN_EXPIRED, "TOKEN_EXPIRED"},
    std::pair{RequestErrorCodes::INVALID_SCORE, "INVALID_SCORE"},
};

// Expects lowercase hex: '7' gives 7 and 'f' gives 102 - 97 + 10 = 15.
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

bool IsRequestErrorCode(int status) {
    for (const auto& [code, name] : ERROR_CODES) {
        // OK is listed for its name but is no error: 200 gives false, as does an unlisted status
        // such as 404, while 503 gives true.
        if (static_cast<int>(code) == status && code != RequestErrorCodes::OK) return true;
    }
    return false;
}

std::string_view RequestErrorCodeName(RequestErrorCodes code) {
    for (const auto& [known, name] : ERROR_CODES) {
        if (known == code) return name;
    }
    return "UNKNOWN";
}

namespace LeagueDefines {

// With top 3, mid 7 and rank 2 of 8, placings 1 to 3 promote, 4 to 7 stay and 8 demotes; at rank 0
// placing 8 stays as well.
PromoStatus CalcPromotionStatus(int placing, int promoBracketTop, int promoBracketMid, int rankCurrent, int rankMax) {
    const PromoStatus down = rankCurrent == 0 ? PromoStatus::STAY : PromoStatus::DEMOTE;
    // An unplaced player is settled first, since -1 would pass the test against the top bracket
    // and count as promoted.
    if (placing == -1) return down;
    if (promoBracketTop != -1 && placing <= promoBracketTop) {
        return rankCurrent == rankMax ? PromoStatus::STAY : PromoStatus::PROMOTE;
    }
    // Without a stay bracket, everyone below the promoted placings stays and nobody who has a
    // placing is demoted.
    if (promoBracketMid == -1 || placing <= promoBracketMid) return PromoStatus::STAY;
    return down;
}

}  // namespace LeagueDefines

void ServerSyncData::Describe(Fields& fields) {
    fields("leagueRollover", leagueRollover);
    fields("tableUpdated", tableUpdated);
    fields("profilesUpdated", profilesUpdated);
}

void ClientAuthInfo::Describe(Fields& fields) {
    fields("provider", provider);
    fields("data", data);
}

void LeagueTableData::LeagueTableRow::Describe(Fields& fields) {
    fields("id", id);
    fields("xp", xp);
    fields("xpEvs", xpEvs);
}

void LeagueTableData::Describe(Fields& fields) {
    fields("sync", sync);
    fields("rows", rows);
    fields("rank", rank);
    fields("mid", mid);
    fields("top", top);
    fields("endTime", endTime);
}

void LeagueInfoData::Describe(Fields& fields) {
    fields("rewardCount", rewardCount);
    fields("rewardId", rewardId);
}

void LeagueResultData::Describe(Fields& fields) {
    fields("rewards", rewards);
    fields("leaguePlacing", leaguePlacing);
    fields("rankPrev", rankPrev);
    fields("rankNow", rankNow);
    fields("bestRankPrev", bestRankPrev);
    fields("rolloverBonus", rolloverBonus);
    fields("finalTable", finalTable);
    fields("profiles", profiles);
}

void XpEventData::Describe(Fields& fields) {
    fields("eventType", eventType);
    fields("scoreValue", scoreValue);
    fields("generation", generation);
    fields("checksum", checksum);
}

XpEventData XpEventData::Create(const std::string& eventType, int scoreValue, int generation,
                                std::string_view checksumKey) {
    // The braces fill the members in the order the header declares them; swapping the two
    // neighbouring ints there would exchange score and generation while still compiling.
    return {eventType, scoreValue, generation, GenerateChecksum(eventType, scoreValue, generation, checksumKey)};
}

std::vector<XpEventData> XpEventData::CreateAsBundle(const std::string& eventType, int scoreValue, int generation,
                                                     std::string_view checksumKey) {
    return {Create(eventType, scoreValue, generation, checksumKey)};
}

// The parts are joined without separators: "gc", 120 and 7 are hashed as gc1207 followed by the
// key. Another order or number format gives a different checksum.
uint64_t XpEventData::GenerateChecksum(const std::string& xpEvent, int scoreValue, int scoreCounter,
                                       std::string_view checksumKey) {
    return NetUtils::GetUInt64Hash(xpEvent + std::to_string(scoreValue) + std::to_string(scoreCounter) +
                                   std::string(checksumKey));
}

void ServerAccessPayload::Describe(Fields& fields) { fields("exp", exp); }

void UserProfileData::CustomDataBase::Describe(Fields& fields) { fields("v", v); }

void UserProfileData::Describe(Fields& fields) {
    fields("id", id);
    fields("displayName", displayName);
    fields("rank", rank);
    fields("rankBest", rankBest);
    fields("streak", streak);
    fields("evStats", evStats);
    fields("flag", flag);
    fields("customData", customData);
}

namespace NetUtils {

uint64_t GetUInt64Hash(std::string_view text) {
    const std::string hex = Digest::Sha256Hex(text);
    uint64_t folded = 0;
    for (size_t word = 0; word < 4; ++word) {
        uint64_t value = 0;
        for (size_t byte = 0; byte < 8; ++byte) {
            // Each byte takes two hex characters: byte 2 of word 1 is the digest's byte 10 and
            // starts at character 20.
            const size_t at = (word * 8 + byte) * 2;
            const uint64_t octet =
                static_cast<uint64_t>(HexDigit(hex[at])) * 16 + static_cast<uint64_t>(HexDigit(hex[at + 1]));
            // The first byte lands lowest, so the digits 0102030405060708 give 0x0807060504030201.
            value |= octet << (8 * byte);
        }
        folded ^= value;
    }
    return folded;
}

}  // namespace NetUtils
