/*
 * Answers every gift request through one method, which reads a JSON body and switches on its
 * action number. A request stores a new key in `gifts`; a claim adds a row to `giftClaims`; a
 * later report fills in that row's item; and a status request gathers the rows for the sender. The
 * CentralModule constructor creates both tables. A refusal under the gift rules is an ordinary
 * JSON answer with an error number, while a body that cannot be used gets a 400.
 */
#include <fmt/format.h>

#include <random>
#include <regex>

#include "server/central/CentralModule.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerStore.h"

using nlohmann::json;

// The daily gift links: a player asks for a key, friends claim it, and the sender asks who has.

namespace {

// The numbers arrive in the request and are cast straight to this type, so they must not be
// renumbered.
enum class GiftAction { REQUEST = 0, CONSUME = 1, STATUS = 2, LINK = 3, REPORT_ITEM_GIFTED = 4 };

// Sent to the game as plain numbers in the "error" field.
enum class GiftError {
    NONE = 0,
    MAX_GIFTS_RECEIVED = 1,
    GIFT_ALREADY_CLAIMED = 2,
    OWN_GIFT = 3,
    INVALID_LINK = 4,
    SERVER_ERROR = 5,
    NO_GIFT_FOUND = 6,
    MAX_USERS_CLAIMED = 7,
    CLAIMED_FROM_USER_TODAY = 8,
};

// This limit covers the whole life of a gift, whereas the next one counts a player's claims over
// the last 24 hours.
constexpr int64_t MAX_CLAIMS_PER_GIFT = 3;
constexpr int64_t MAX_GIFTS_RECEIVED_A_DAY = 3;
constexpr int64_t DAY_MS = 24 * 3600'000LL;

// The result is a string in every case; a status is JSON dumped into that string, so the reader
// has to parse twice.
ServerResponse Answer(GiftError error, const std::string& result = {}) {
    return ServerResponse::Json(json{{"error", int(error)}, {"result", result}}.dump());
}

// A random (version 4) UUID in lower case. Compiling a regex is slow, so it is done once.
const std::regex& KeyPattern() {
    static const std::regex pattern("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return pattern;
}

std::string NewKey() {
    static std::mt19937_64 random{std::random_device{}()};
    const uint64_t high = random(), low = random();
    // Must fit KeyPattern. The fixed 4 is the version, and 8 joined with two random bits gives 8,
    // 9, a or b. The other digits come from separate bits of the two numbers, which leaves 122
    // random bits.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:x}{:03x}-{:012x}", uint32_t(high >> 32), uint32_t(high >> 16) & 0xffff,
                       uint32_t(high) & 0xfff, 8 | (low >> 62), uint32_t(low >> 48) & 0xfff, low & 0xffffffffffffULL);
}

/// The claim list keeps "claimant:item:name" entries, so a colon in a name would split it wrongly.
std::string WithoutColons(std::string text) {
    std::ranges::replace(text, ':', ' ');
    return text;
}

// A missing field and one of another type both come out empty, so callers need only test for that.
std::string Text(const json& body, const char* field) {
    const json value = body.value(field, json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

ServerResponse CentralModule::Gift(const ServerRequest& request) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the next test.
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("action", json()).is_number_integer()) {
        return ServerResponse::Error(400, "not a gift request");
    }
    ServerStore& store = m_context.store;

    const auto action = GiftAction(body["action"].get<int>());
    const std::string player = Text(body, "playerId"), giftId = Text(body, "giftId");
    const int64_t now = m_context.clock.NowMs();
    if (player.empty()) return Answer(GiftError::SERVER_ERROR, "no player");

    const auto senderOf = [&](const std::string& key) -> std::optional<std::string> {
        const auto sender = store.QueryValue("SELECT sender FROM gifts WHERE giftId = ?", {key});
        if (!sender) return std::nullopt;
        return ServerStore::AsText(*sender);
    };
    const auto count = [&](std::string_view sql, const std::vector<ServerStore::Value>& parameters) {
        return ServerStore::AsInt(store.QueryRequired(sql, parameters));
    };

    switch (action) {
        case GiftAction::REQUEST: {
            const std::string key = NewKey();
            // The name loses its colons here because a claim answers with "sender:name".
            store.Query("INSERT INTO gifts (giftId, sender, senderName, dateSent) VALUES (?, ?, ?, ?)",
                        {key, player, WithoutColons(Text(body, "playerName")), now});
            return Answer(GiftError::NONE, key);
        }
        case GiftAction::CONSUME: {
            // The order of these checks decides which error a player sees. One who has already
            // claimed a full gift hears that they claimed it, not that it is full.
            if (!std::regex_match(giftId, KeyPattern())) return Answer(GiftError::INVALID_LINK, "malformed key");
            const std::optional<std::string> sender = senderOf(giftId);
            if (!sender) return Answer(GiftError::NO_GIFT_FOUND, "no such gift");
            if (*sender == player) return Answer(GiftError::OWN_GIFT, "own gift");
            if (count("SELECT count(*) FROM giftClaims WHERE giftId = ? AND claimant = ?", {giftId, player})) {
                return Answer(GiftError::GIFT_ALREADY_CLAIMED, "already claimed");
            }
            if (count("SELECT count(*) FROM giftClaims WHERE giftId = ?", {giftId}) >= MAX_CLAIMS_PER_GIFT) {
                return Answer(GiftError::MAX_USERS_CLAIMED, "claimed by enough players");
            }
            // A sliding day, not a calendar one. After claims at 9:00, 12:00 and 15:00 the next is
            // possible at 9:00 the day after, since a claim exactly 24 hours old no longer counts.
            const int64_t since = now - DAY_MS;
            // The claim row carries its own copy of the sender, so this needs no look at `gifts`.
            if (count("SELECT count(*) FROM giftClaims WHERE claimant = ? AND sender = ? AND time > ?",
                      {player, *sender, since})) {
                return Answer(GiftError::CLAIMED_FROM_USER_TODAY, "already claimed from this player today");
            }
            if (count("SELECT count(*) FROM giftClaims WHERE claimant = ? AND time > ?", {player, since}) >=
                MAX_GIFTS_RECEIVED_A_DAY) {
                return Answer(GiftError::MAX_GIFTS_RECEIVED, "received enough today");
            }
            // The item and the claimant's name stay empty, by the table's defaults, until
            // REPORT_ITEM_GIFTED fills them in.
            store.Query("INSERT INTO giftClaims (giftId, claimant, sender, time) VALUES (?, ?, ?, ?)",
                        {giftId, player, *sender, now});
            const std::string name =
                ServerStore::AsText(store.QueryRequired("SELECT senderName FROM gifts WHERE giftId = ?", {giftId}));
            return Answer(GiftError::NONE, name.empty() ? *sender : *sender + ":" + name);
        }
        case GiftAction::STATUS: {
            // Only the sender learns who claimed: the key itself travels in a link that anybody may see.
            const auto gift = store.Query("SELECT sender, dateSent FROM gifts WHERE giftId = ?", {giftId});
            // An unknown key and somebody else's gift get the same answer, so the asker cannot
            // tell which it was.
            if (gift.empty() || ServerStore::AsText(gift[0][0]) != player) {
                return Answer(GiftError::NO_GIFT_FOUND, "no such gift");
            }
            json claimedBy = json::array(), itemsGifted = json::array();
            // The rowid settles the order of claims made in the same millisecond.
            for (const auto& claim : store.Query(
                     "SELECT claimant, item, claimantName FROM giftClaims WHERE giftId = ? ORDER BY time, rowid",
                     {giftId})) {
                const std::string claimant = ServerStore::AsText(claim[0]), item = ServerStore::AsText(claim[1]);
                const std::string name = ServerStore::AsText(claim[2]);
                claimedBy.push_back(claimant);
                // A claim without a reported item shows up in claimedBy alone. With one, it adds
                // "p7:sun", or "p7:sun:Ann" if the name is known.
                if (!item.empty()) {
                    itemsGifted.push_back(name.empty() ? fmt::format("{}:{}", claimant, item)
                                                       : fmt::format("{}:{}:{}", claimant, item, name));
                }
            }
            const json status = {{"giftId", giftId},           {"sendingPlayer", player},
                                 {"sendingPlayerName", ""},    {"claimedBy", claimedBy},
                                 {"itemsGifted", itemsGifted}, {"usersThanked", json::array()},
                                 {"rewardCount", 0},           {"dateSent", ServerStore::AsInt(gift[0][1])}};
            return Answer(GiftError::NONE, status.dump());
        }
        case GiftAction::REPORT_ITEM_GIFTED: {
            // Only an existing claim can be filled in, and a second report replaces the first.
            store.Query(
                "UPDATE giftClaims SET item = ?, claimantName = ? WHERE giftId = ? AND claimant = ?",
                {WithoutColons(Text(body, "itemGifted")), WithoutColons(Text(body, "playerName")), giftId, player});
            // Must directly follow the update, as it tells how many rows the last statement
            // changed.
            if (store.Changes() == 0) return Answer(GiftError::NO_GIFT_FOUND, "no such claim");
            return Answer(GiftError::NONE);
        }
        // Shares the final answer with numbers that are no known action.
        case GiftAction::LINK: break;
    }
    return Answer(GiftError::SERVER_ERROR, "unknown action");
}
