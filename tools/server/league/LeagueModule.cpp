/*
 * Runs a weekly league behind one POST route, with players and bots ranked together in tables kept
 * in the server's store. An access code opens register, login and refreshToken, which answer with
 * a signed token; the other requests must bring that token. No timer ends a week: a request that
 * finds its player in a past week's group closes that group for all its members, then seats the
 * player in a group of the present week. Handlers change a User in memory, save it, and then raise
 * a counter on its group where others can see the change. Bots are stored as a seed and a target,
 * and their XP is worked out for whatever moment a table is asked for.
 */
#include "server/league/LeagueModule.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/games/AccessCode.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerStore.h"
#include "server/league/LeagueCrypto.h"
#include "server/league/LeagueWeeks.h"

using nlohmann::json;

namespace {

// UNAUTHORISED covers both a bad access code and a bad token, while TOKEN_EXPIRED is kept apart so
// that a caller with a genuine but old token can be told so.
constexpr int BAD_REQUEST = 400, UNAUTHORISED = 401, BAD_NAME = 480, USER_NOT_FOUND = 550, INCOMPATIBLE_VERSION = 552,
              TOKEN_EXPIRED = 560, INVALID_SCORE = 570;
// A bit within consentFlags, tested with a mask, so 2 and 3 both mark a child while 1 does not. A
// child's name is stored empty.
constexpr int CONSENT_CHILD = 2;

// A missing file, broken JSON and JSON that is not an object all give an empty object, so each
// setting then falls back to the default given where it is read.
json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return json::object();
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a parse error gives a discarded value, which the object test below
    // turns away. The last argument lets the file hold comments.
    json parsed = json::parse(text.str(), nullptr, false, true);
    return parsed.is_object() ? parsed : json::object();
}

// A file that can't be opened reads as empty text, which VerifyAccessCode takes as having no key
// and refuses.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// Sixteen bytes become 32 hex digits. The zero padding keeps the length fixed: a byte of 5 is
// written "05".
std::string RandomId() {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    std::string id;
    for (const unsigned char byte : bytes) id += fmt::format("{:02x}", byte);
    return id;
}

// A parent that is no object, a missing key and a value of another type all read as "", so
// handlers can read a request without exceptions. The contains test has to come first, because []
// on a const object needs the key to exist.
std::string Text(const json& object, const char* key) {
    const json* value = object.is_object() && object.contains(key) ? &object[key] : nullptr;
    return value && value->is_string() ? value->get<std::string>() : "";
}

// Only JSON integers count: 3.0 and "3" both give the fallback.
int64_t Number(const json& object, const char* key, int64_t fallback = 0) {
    const json* value = object.is_object() && object.contains(key) ? &object[key] : nullptr;
    return value && value->is_number_integer() ? value->get<int64_t>() : fallback;
}

/// Lengths as the game counts them, in 16-bit units.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes belong to a character already counted at its lead byte.
        if ((byte & 0xC0) == 0x80) continue;
        // A lead byte of 0xF0 or more starts a four-byte character, which UTF-16 writes as a
        // surrogate pair. So C3 A9 counts as 1 and F0 9F 98 80 as 2.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Drops all but letters and lowers the rest, so that spacing, digits and punctuation can't hide a
// blocked word: "B-a d1" becomes "bad".
std::string Folded(const std::string& text) {
    std::string letters;
    for (const char c : text) {
        // The cast is needed because isalpha is undefined for the negative values that a plain
        // char can hold.
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return letters;
}

ServerResponse Error(int status, std::string text) { return ServerResponse::Error(status, std::move(text)); }

}  // namespace

// A working copy of one league_users row. Changes reach the store only through SaveUser, which
// writes the whole row, so an older copy saved later undoes newer changes.
struct LeagueModule::User {
    std::string id, player, name, flag, custom, lang;
    // xpPosted is the highest event generation counted so far. weekXp opens each new week at the
    // bonus from the last one. rollovers goes up by one for each group closed, so it is -1 until
    // the player's first week ends.
    int consent = 0, rank = 0, rankBest = 0, streak = 0, xpPosted = 0, weekXp = 0, rollovers = -1;
    // evStats gathers events for good, while weekEvs is emptied when the week closes.
    json evStats = json::array(), weekEvs = json::array();
    // Empty for a new player, and between the closing of one group and the joining of the next.
    std::optional<int64_t> groupId;

    /// The group of this week, which every request has joined by the time it reads it.
    int64_t Group() const {
        if (!groupId) throw std::logic_error("a league player has no group this week");
        return *groupId;
    }
};

LeagueModule::LeagueModule(const ServerContext& context) : m_context(context) {
    m_settings = ReadJsonFile(m_context.content / "league/settings.json");
    // The key file sits beside the state file, under its name with ".league-key" added. Without a
    // state file the key lives in memory, so tokens stop being valid when the server restarts.
    m_signingKey = LeagueCrypto::LoadOrMakeSigningKey(
        m_context.stateFile.empty() ? std::filesystem::path()
                                    : std::filesystem::path(m_context.stateFile.string() + ".league-key"));
    // Runs at every start and leaves tables that exist as they are, so a column added here does
    // not reach a store made earlier. groupId in league_users is left nullable for players between
    // groups.
    m_context.store.Execute(
        "CREATE TABLE IF NOT EXISTS league_users (id TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
        " flag TEXT NOT NULL, custom TEXT NOT NULL, lang TEXT NOT NULL, consent INTEGER NOT NULL, rank INTEGER NOT "
        "NULL,"
        " rankBest INTEGER NOT NULL, streak INTEGER NOT NULL, evStats TEXT NOT NULL, xpPosted INTEGER NOT NULL,"
        " groupId INTEGER, weekXp INTEGER NOT NULL, weekEvs TEXT NOT NULL, rollovers INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS league_groups (id INTEGER PRIMARY KEY AUTOINCREMENT, week INTEGER NOT NULL,"
        " rank INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 0, profilesVersion INTEGER NOT NULL DEFAULT 0,"
        " closed INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS league_bots (id TEXT PRIMARY KEY, groupId INTEGER NOT NULL, name TEXT NOT NULL,"
        " flag TEXT NOT NULL, fish TEXT NOT NULL, target INTEGER NOT NULL, seed INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS league_results (userId TEXT NOT NULL, week INTEGER NOT NULL, result TEXT NOT NULL,"
        " delivered INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (userId, week));"
        "CREATE TABLE IF NOT EXISTS league_nonces (nonce TEXT PRIMARY KEY, expires INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS league_reports (reporter TEXT NOT NULL, target TEXT NOT NULL, shownName TEXT NOT "
        "NULL,"
        " time INTEGER NOT NULL);");
}

void LeagueModule::AddRoutes(ServerRoutes& routes) {
    // The handler holds this module's address, so the module has to outlive the routes.
    routes.Add("POST", "/league", [this](const ServerRequest& request) { return Handle(request.body); });
}

int64_t LeagueModule::NowMs() const { return m_context.clock.NowMs(); }

// A value in the store wins over the settings file, and 1 applies when neither has one. It is
// looked up for each sign-in rather than kept.
int LeagueModule::MinAppVersion() const {
    if (const auto stored = m_context.store.Meta("league.minAppVersion")) return std::atoi(stored->c_str());
    return static_cast<int>(Number(m_settings, "minAppVersion", 1));
}

// Answers a body that is not an object with a text "req" before anything reads the store.
ServerResponse LeagueModule::Handle(const std::string& body) {
    const json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("req") || !request["req"].is_string()) {
        return Error(BAD_REQUEST, "not a league request");
    }
    const std::string req = request["req"];
    // These three come before the token check because their callers may have no valid token yet;
    // each proves the player with an access code instead.
    if (req == "register") return Register(request);
    if (req == "login") return Login(request, false);
    if (req == "refreshToken") return Login(request, true);

    Failure failure{BAD_REQUEST, ""};
    std::optional<User> user = UserFromToken(request, failure);
    if (!user) return Error(failure.status, failure.text);
    // Must run before the handlers below: they call Group(), which throws without a group, and XP
    // has to land in the present week.
    EnsureCurrentWeek(*user);
    if (req == "addXp") return AddXp(request, *user);
    if (req == "updateProfile") return UpdateProfile(request, *user);
    if (req == "report") return Report(request, *user);
    if (req == "getTable") {
        // Building this answer also marks finished weeks as delivered, so it should be made only
        // for a response that is sent.
        json answer = GameAnswer(*user);
        answer["table"] = Table(user->Group(), NowMs());
        return ServerResponse::Json(answer.dump());
    }
    if (req == "getLeagueInfo") {
        json answer = GameAnswer(*user);
        answer["profiles"] = Profiles(user->Group());
        answer["info"] = Rewards(user->Group());
        return ServerResponse::Json(answer.dump());
    }
    return Error(BAD_REQUEST, "unknown request " + req);
}

// Who is asking.

std::optional<std::string> LeagueModule::VerifyAccessCode(const json& request, Failure& failure) {
    // Set before the first check, so each early return below already carries its reason.
    failure = {UNAUTHORISED, "no valid access code"};
    const json auth = request.value("clientAuthInfo", json::object());
    // "data" is JSON held as text inside the request's JSON, so it needs a second parse. Broken
    // text gives a value in which Text finds no token, and the code counts as empty.
    const json data = json::parse(Text(auth, "data"), nullptr, false);
    const std::string code = Text(data, "token");
    const std::string key = ReadText(m_context.gamesServiceFolder / "service.key");
    if (code.empty() || key.empty()) return std::nullopt;
    const int64_t now = NowMs();
    const std::optional<AccessCode::Claims> claims = AccessCode::Verify(code, key, now);
    if (!claims) return std::nullopt;
    // A code is good for one sign-in.
    m_context.store.Query("DELETE FROM league_nonces WHERE expires < ?", {now});
    // Each used nonce is kept with its code's own expiry and swept once that has passed. The sweep
    // compares with NowMs, so expires is in milliseconds.
    if (m_context.store.QueryValue("SELECT 1 FROM league_nonces WHERE nonce = ?", {claims->nonce})) return std::nullopt;
    m_context.store.Query("INSERT INTO league_nonces (nonce, expires) VALUES (?, ?)", {claims->nonce, claims->expires});
    return claims->playerId;
}

std::optional<LeagueModule::User> LeagueModule::UserFromToken(const json& request, Failure& failure) {
    // Token times are in seconds and the server clock in milliseconds, hence the division.
    const LeagueCrypto::TokenCheck check =
        LeagueCrypto::CheckToken(Text(request, "token"), m_signingKey, NowMs() / 1000);
    // The id is compared before expiry is looked at, so CheckToken has to fill in userId for an
    // expired token too; otherwise the caller would hear UNAUTHORISED instead of TOKEN_EXPIRED.
    if (check.outcome == LeagueCrypto::TokenCheck::Outcome::INVALID || check.userId != Text(request, "user")) {
        failure = {UNAUTHORISED, "not a token of this server"};
        return std::nullopt;
    }
    if (check.outcome == LeagueCrypto::TokenCheck::Outcome::EXPIRED) {
        failure = {TOKEN_EXPIRED, "the token has expired"};
        return std::nullopt;
    }
    std::optional<User> user = LoadUser(check.userId);
    if (!user) failure = {USER_NOT_FOUND, "no such player"};
    return user;
}

std::optional<LeagueModule::User> LeagueModule::LoadUser(const std::string& id) {
    // The columns are read by position below, so a column added here must keep the row indexes in
    // step.
    const auto rows = m_context.store.Query(
        "SELECT id, player, name, flag, custom, lang, consent, rank, rankBest, streak, evStats, xpPosted, groupId, "
        "weekXp,"
        " weekEvs, rollovers FROM league_users WHERE id = ?",
        {id});
    if (rows.empty()) return std::nullopt;
    const ServerStore::Row& row = rows.front();
    User user;
    user.id = ServerStore::AsText(row[0]);
    user.player = ServerStore::AsText(row[1]);
    user.name = ServerStore::AsText(row[2]);
    user.flag = ServerStore::AsText(row[3]);
    user.custom = ServerStore::AsText(row[4]);
    user.lang = ServerStore::AsText(row[5]);
    user.consent = static_cast<int>(ServerStore::AsInt(row[6]));
    user.rank = static_cast<int>(ServerStore::AsInt(row[7]));
    user.rankBest = static_cast<int>(ServerStore::AsInt(row[8]));
    user.streak = static_cast<int>(ServerStore::AsInt(row[9]));
    user.evStats = json::parse(ServerStore::AsText(row[10]), nullptr, false);
    user.xpPosted = static_cast<int>(ServerStore::AsInt(row[11]));
    // NULL has to stay an empty optional, since EnsureCurrentWeek takes any number as a group to
    // look up.
    if (!std::holds_alternative<std::nullptr_t>(row[12])) user.groupId = ServerStore::AsInt(row[12]);
    user.weekXp = static_cast<int>(ServerStore::AsInt(row[13]));
    user.weekEvs = json::parse(ServerStore::AsText(row[14]), nullptr, false);
    user.rollovers = static_cast<int>(ServerStore::AsInt(row[15]));
    return user;
}

void LeagueModule::SaveUser(const User& user) {
    // A null value is stored as NULL, which LoadUser reads back as having no group.
    ServerStore::Value group = nullptr;
    if (user.groupId) group = *user.groupId;
    // Values are bound by position, in the order of the column list.
    m_context.store.Query(
        "INSERT OR REPLACE INTO league_users (id, player, name, flag, custom, lang, consent, rank, rankBest, streak,"
        " evStats, xpPosted, groupId, weekXp, weekEvs, rollovers) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)",
        {user.id, user.player, user.name, user.flag, user.custom, user.lang, int64_t{user.consent}, int64_t{user.rank},
         int64_t{user.rankBest}, int64_t{user.streak}, user.evStats.dump(), int64_t{user.xpPosted}, group,
         int64_t{user.weekXp}, user.weekEvs.dump(), int64_t{user.rollovers}});
}

// Takes 2 to 20 UTF-16 units, without control characters and not made of spaces alone.
bool LeagueModule::NameAllowed(const std::string& name) const {
    const size_t length = Utf16Length(name);
    if (length < 2 || length > 20) return false;
    if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    // Both sides are folded and then matched anywhere in the name, so a blocked "cat" refuses "C-a
    // t5" and also "Scatter".
    const std::string folded = Folded(name);
    for (const auto& word : m_settings.value("blockedWords", json::array())) {
        if (word.is_string() && folded.find(Folded(word.get<std::string>())) != std::string::npos) return false;
    }
    return true;
}

// Signing up and in.

ServerResponse LeagueModule::Register(const json& request) {
    // A request without appVer counts as version 0.
    if (Number(request, "appVer") < MinAppVersion()) return Error(INCOMPATIBLE_VERSION, "update the game");
    Failure failure{};
    const std::optional<std::string> player = VerifyAccessCode(request, failure);
    if (!player) return Error(failure.status, failure.text);
    const json profile = request.value("profile", json::object());
    const int consent = static_cast<int>(Number(profile, "consentFlags"));
    const std::string name = Text(profile, "displayName");
    const bool child = (consent & CONSENT_CHILD) != 0;
    // A child may leave the name out. A name that a child does send must still pass, though it is
    // then dropped.
    if (!(child && name.empty()) && !NameAllowed(name)) return Error(BAD_NAME, "that name can't be used");

    // Signing up again from another device keeps the player's league.
    std::optional<User> user;
    if (const auto existing = m_context.store.QueryValue("SELECT id FROM league_users WHERE player = ?", {*player})) {
        user = LoadUser(ServerStore::AsText(*existing));
    }
    if (!user) {
        // The public id is random and apart from the player id in the access code, which Profile
        // does not give out.
        user.emplace();
        user->id = RandomId();
        user->player = *player;
    }
    user->name = child ? "" : name;
    user->flag = Text(profile, "flag");
    user->custom = Text(profile, "customData");
    user->lang = Text(profile, "lang");
    user->consent = consent;
    // Saved before the week check, because closing an old week reloads the player from the store
    // and would lose the new profile.
    SaveUser(*user);
    EnsureCurrentWeek(*user);
    return ServerResponse::Json(LoginAnswer(*user).dump());
}

ServerResponse LeagueModule::Login(const json& request, bool refresh) {
    if (Number(request, "appVer") < MinAppVersion()) return Error(INCOMPATIBLE_VERSION, "update the game");
    Failure failure{};
    const std::optional<std::string> player = VerifyAccessCode(request, failure);
    if (!player) return Error(failure.status, failure.text);
    std::optional<User> user = LoadUser(Text(request, "user"));
    if (!user) return Error(USER_NOT_FOUND, "no such player");
    // The user id comes from the request and proves nothing, so the player in the verified code
    // must own it.
    if (user->player != *player) return Error(UNAUTHORISED, "the access code names another player");
    EnsureCurrentWeek(*user);
    // The game takes only the new token from a refresh, so a finished week waits for the next answer that it reads.
    return ServerResponse::Json(LoginAnswer(*user, !refresh).dump());
}

// What players send.

ServerResponse LeagueModule::AddXp(const json& request, User& user) {
    const json events = request.value("xpEvents", json::array());
    const std::string key = Text(m_settings, "xpChecksumKey");
    // The whole batch is checked before any of it counts, so one bad event refuses the request and
    // changes nothing. The -1 defaults make an event without a score or generation fail.
    for (const json& event : events) {
        const std::string type = Text(event, "eventType");
        const auto score = static_cast<int>(Number(event, "scoreValue", -1));
        const auto generation = static_cast<int>(Number(event, "generation", -1));
        // A checksum above the signed range turns negative in Number, and this cast brings back
        // the same 64 bits.
        const auto checksum = static_cast<uint64_t>(Number(event, "checksum"));
        if (score < 0 || generation < 1 || checksum != LeagueCrypto::XpChecksum(type, score, generation, key)) {
            return Error(INVALID_SCORE, "an XP event does not add up");
        }
    }
    bool counted = false;
    for (const json& event : events) {
        const auto generation = static_cast<int>(Number(event, "generation"));
        // Makes resending harmless: with xpPosted at 7, events 6, 7 and 8 add only 8. A batch must
        // run in rising order, since an 8 placed after a 9 is passed over.
        if (generation <= user.xpPosted) continue;
        const std::string type = Text(event, "eventType");
        const auto score = static_cast<int>(Number(event, "scoreValue"));
        // Other event types go into the statistics but earn no weekly XP.
        if (type == LeagueWeeks::GAME_COMPLETE) user.weekXp += score;
        LeagueWeeks::AddEventStat(user.weekEvs, type, score);
        LeagueWeeks::AddEventStat(user.evStats, type, score);
        user.xpPosted = generation;
        counted = true;
    }
    SaveUser(user);
    // Comes before GameAnswer so that the answer carries the raised version; a batch of old events
    // leaves it alone.
    if (counted) TouchGroup(user.Group(), "version");
    json answer = GameAnswer(user);
    answer["table"] = Table(user.Group(), NowMs());
    answer["xpEventsPosted"] = user.xpPosted;
    return ServerResponse::Json(answer.dump());
}

// Replaces the whole profile under the same name rules as Register, so a flag, customData or lang
// left out is stored as empty text.
ServerResponse LeagueModule::UpdateProfile(const json& request, User& user) {
    const json profile = request.value("profile", json::object());
    const int consent = static_cast<int>(Number(profile, "consentFlags"));
    const std::string name = Text(profile, "displayName");
    const bool child = (consent & CONSENT_CHILD) != 0;
    if (!(child && name.empty()) && !NameAllowed(name)) return Error(BAD_NAME, "that name can't be used");
    user.name = child ? "" : name;
    user.flag = Text(profile, "flag");
    user.custom = Text(profile, "customData");
    user.lang = Text(profile, "lang");
    user.consent = consent;
    SaveUser(user);
    // Only the profile counter goes up, since no XP changed.
    TouchGroup(user.Group(), "profilesVersion");
    json answer = GameAnswer(user);
    answer["user"] = Profile(user);
    return ServerResponse::Json(answer.dump());
}

ServerResponse LeagueModule::Report(const json& request, User& user) {
    // The reporter comes from the checked token. The shown name is kept as sent, because the
    // target's own name may change later.
    m_context.store.Query("INSERT INTO league_reports (reporter, target, shownName, time) VALUES (?, ?, ?, ?)",
                          {user.id, Text(request, "targetUserId"), Text(request, "displayedName"), NowMs()});
    return ServerResponse::Json(GameAnswer(user).dump());
}

// Weeks and tables.

void LeagueModule::EnsureCurrentWeek(User& user) {
    const int64_t week = LeagueWeeks::WeekOf(NowMs());
    if (user.groupId) {
        const auto groupWeek =
            m_context.store.QueryValue("SELECT week FROM league_groups WHERE id = ?", {*user.groupId});
        // A group from a later week also passes, so a clock set back does not close it early.
        if (groupWeek && ServerStore::AsInt(*groupWeek) >= week) return;
        CloseGroup(*user.groupId);
        // CloseGroup rewrites the stored rows of all members, this player included. Without the
        // reload, the save below would put back the old rank, XP and streak.
        std::optional<User> closed = LoadUser(user.id);
        if (!closed) throw std::runtime_error("a league player left the store while their week closed");
        user = std::move(*closed);
    }
    // JoinGroup only picks the group. The seat counts as taken once SaveUser has stored the id.
    user.groupId = JoinGroup(user, week);
    SaveUser(user);
    TouchGroup(user.Group(), "profilesVersion");
}

// Settles a group for all its members at once; they join a new one on their own next request. The
// closed flag keeps results and rank changes from being applied twice.
void LeagueModule::CloseGroup(int64_t groupId) {
    const auto group = m_context.store.Query("SELECT week, rank, closed FROM league_groups WHERE id = ?", {groupId});
    if (group.empty() || ServerStore::AsInt(group[0][2]) != 0) return;
    const int64_t week = ServerStore::AsInt(group[0][0]);
    const int rank = static_cast<int>(ServerStore::AsInt(group[0][1]));
    // Taken at the moment the week ended rather than now, so bots' final XP does not depend on
    // when the first member returns.
    const json finalTable = Table(groupId, LeagueWeeks::WeekStartMs(week + 1));
    // Read before members are changed, so the profiles show the ranks and streaks held during the
    // week.
    const json profiles = Profiles(groupId);
    const int rows = static_cast<int>(finalTable["rows"].size());
    const int top = finalTable["top"], mid = finalTable["mid"];

    // The closed flag, the results and the players' new ranks are committed together, so a group
    // is not marked closed with some members unsettled.
    ServerStore::Transaction transaction(m_context.store);
    m_context.store.Query("UPDATE league_groups SET closed = 1 WHERE id = ?", {groupId});
    std::vector<LeagueWeeks::Row> placed;
    for (const json& row : finalTable["rows"]) placed.push_back({row["id"], row["xp"], row["xpEvs"]});
    // Bots are placed along with players, so a player behind three bots is placed behind them here
    // too.
    const std::vector<int> placings = LeagueWeeks::OrderAndPlace(placed);
    for (int i = 0; i < rows; ++i) {
        // Bot ids have no row in league_users, so bots drop out here.
        std::optional<User> user = LoadUser(placed[static_cast<size_t>(i)].id);
        if (!user) continue;
        const int status = LeagueWeeks::PromotionStatus(placings[static_cast<size_t>(i)], top, mid, rank);
        // The status is added to the rank and held within its range: a drop from rank 0 stays at
        // 0.
        const int rankNow = std::clamp(rank + status, 0, LeagueWeeks::RANK_MAX);
        const int bonus = LeagueWeeks::RolloverBonus(status, rank);
        // Holds a full copy of the table and profiles, because the players' rows are about to be
        // reset.
        const json result = {{"rewards", json::array()},
                             {"leaguePlacing", placings[static_cast<size_t>(i)]},
                             {"rankPrev", rank},
                             {"rankNow", rankNow},
                             {"bestRankPrev", user->rankBest},
                             {"rolloverBonus", bonus},
                             {"finalTable", finalTable},
                             {"profiles", profiles}};
        m_context.store.Query(
            "INSERT OR REPLACE INTO league_results (userId, week, result, delivered) VALUES (?, ?, ?, 0)",
            {user->id, week, result.dump()});
        // Reads the finished week's XP, so it must come before weekXp takes the bonus.
        user->streak = user->weekXp > 0 ? user->streak + 1 : 0;
        user->rank = rankNow;
        user->rankBest = std::max(user->rankBest, rankNow);
        user->groupId.reset();
        // The bonus is a head start for the next week.
        user->weekXp = bonus;
        user->weekEvs = json::array();
        user->rollovers += 1;
        SaveUser(*user);
    }
    transaction.Commit();
}

// Finds the oldest open group of this week and rank with a free seat, or makes one and fills it
// with bots. The caller has to store the result on the player.
int64_t LeagueModule::JoinGroup(const User& user, int64_t week) {
    const int64_t players = Number(m_settings, "playersPerTable", 5);
    const auto open = m_context.store.QueryValue(
        "SELECT g.id FROM league_groups g WHERE g.week = ? AND g.rank = ? AND g.closed = 0 AND"
        " (SELECT count(*) FROM league_users u WHERE u.groupId = g.id) < ? ORDER BY g.id LIMIT 1",
        {week, int64_t{user.rank}, players});
    if (open) return ServerStore::AsInt(*open);

    m_context.store.Query("INSERT INTO league_groups (week, rank) VALUES (?, ?)", {week, int64_t{user.rank}});
    // Must directly follow the group's insert, as a later insert would change the id it returns.
    const int64_t groupId = ServerStore::AsInt(m_context.store.QueryRequired("SELECT last_insert_rowid()"));
    const json names = m_settings.value("botNames", json::array());
    const json flags = m_settings.value("botFlags", json::array({"XX"}));
    const json fish = m_settings.value("botFish", json::array({"koiBlue"}));
    // By default 20 rows less 5 players gives 15 bots. Seats kept for players stay off the table
    // until somebody takes them.
    const int64_t bots = Number(m_settings, "rowsPerTable", 20) - players;
    for (int64_t i = 0; i < bots; ++i) {
        // Group 2 and bot 3 give 15838 + 314187 = 330025. The seed is stored, so the bot looks the
        // same each time it is read.
        const int64_t seed = groupId * 7919 + i * 104729;
        const std::string name =
            names.empty() ? fmt::format("Swimmer {}", i + 1)
                          : names[static_cast<size_t>(seed % static_cast<int64_t>(names.size()))].get<std::string>();
        // The factor runs from 0.3 to 1.6. At rank 2, seed 330025 leaves 36, so the target is
        // about 5500 * 0.66 = 3630.
        const int target =
            static_cast<int>((2500 + 1500 * user.rank) * (0.3 + static_cast<double>(seed % 131) / 100.0));
        m_context.store.Query(
            "INSERT INTO league_bots (id, groupId, name, flag, fish, target, seed) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {fmt::format("bot-{}-{}", groupId, i), groupId, name,
             flags[static_cast<size_t>((seed / 3) % static_cast<int64_t>(flags.size()))].get<std::string>(),
             fish[static_cast<size_t>((seed / 7) % static_cast<int64_t>(fish.size()))].get<std::string>(),
             int64_t{target}, seed});
    }
    return groupId;
}

// A column name can't be bound as a parameter, so it is written into the SQL. Pass only a literal
// name from league_groups.
void LeagueModule::TouchGroup(int64_t groupId, const char* column) {
    m_context.store.Query(fmt::format("UPDATE league_groups SET {0} = {0} + 1 WHERE id = ?", column), {groupId});
}

// atMs moves only the bots; players show their stored XP whatever the time. groupId must name a
// stored group.
json LeagueModule::Table(int64_t groupId, int64_t atMs) {
    const auto group = m_context.store.Query("SELECT week, rank, version FROM league_groups WHERE id = ?", {groupId});
    const int64_t week = ServerStore::AsInt(group[0][0]);
    const int rank = static_cast<int>(ServerStore::AsInt(group[0][1]));
    std::vector<LeagueWeeks::Row> rows;
    for (const auto& user :
         m_context.store.Query("SELECT id, weekXp, weekEvs FROM league_users WHERE groupId = ?", {groupId})) {
        rows.push_back({ServerStore::AsText(user[0]), static_cast<int>(ServerStore::AsInt(user[1])),
                        json::parse(ServerStore::AsText(user[2]), nullptr, false)});
    }
    for (const auto& bot :
         m_context.store.Query("SELECT id, target, seed FROM league_bots WHERE groupId = ?", {groupId})) {
        const int xp =
            LeagueWeeks::BotXp(ServerStore::AsInt(bot[2]), static_cast<int>(ServerStore::AsInt(bot[1])), week, atMs);
        rows.push_back({ServerStore::AsText(bot[0]), xp, LeagueWeeks::BotEventStats(xp)});
    }
    // Called for the order it gives the rows; the placings it returns are needed only when a group
    // closes.
    LeagueWeeks::OrderAndPlace(rows);
    json table = {{"sync", ServerStore::AsInt(group[0][2])},
                  {"rows", json::array()},
                  {"rank", rank},
                  {"mid", LeagueWeeks::MidPlacing(static_cast<int>(rows.size()), rank)},
                  {"top", LeagueWeeks::TopPlacing(static_cast<int>(rows.size()), rank)},
                  {"endTime", LeagueWeeks::WeekStartMs(week + 1)}};
    for (const LeagueWeeks::Row& row : rows)
        table["rows"].push_back({{"id", row.id}, {"xp", row.xp}, {"xpEvs", row.xpEvs}});
    return table;
}

// This goes to other players as well, so the player id, consent and language stay out of it.
json LeagueModule::Profile(const User& user) const {
    return {{"id", user.id},         {"displayName", user.name}, {"rank", user.rank}, {"rankBest", user.rankBest},
            {"streak", user.streak}, {"evStats", user.evStats},  {"flag", user.flag}, {"customData", user.custom}};
}

json LeagueModule::Profiles(int64_t groupId) {
    json profiles = json::array();
    for (const auto& row : m_context.store.Query("SELECT id FROM league_users WHERE groupId = ?", {groupId})) {
        if (const auto user = LoadUser(ServerStore::AsText(row[0]))) profiles.push_back(Profile(*user));
    }
    const auto group = m_context.store.Query("SELECT rank, week FROM league_groups WHERE id = ?", {groupId});
    if (group.empty()) throw std::runtime_error("no league group " + std::to_string(groupId));
    const int64_t rank = ServerStore::AsInt(group[0][0]), week = ServerStore::AsInt(group[0][1]);
    // A rival's card tells its best run, which is never below its best of the week in the table beside it.
    const int64_t atMs = std::min(NowMs(), LeagueWeeks::WeekStartMs(week + 1));
    for (const auto& bot : m_context.store.Query(
             "SELECT id, name, flag, fish, seed, target FROM league_bots WHERE groupId = ?", {groupId})) {
        // All of a bot's card comes from its seed, so it does not change between calls. Seed
        // 330025 gives 6 fish, 30 plants and a sanc of 1.
        const int64_t seed = ServerStore::AsInt(bot[4]);
        const int xp = LeagueWeeks::BotXp(seed, static_cast<int>(ServerStore::AsInt(bot[5])), week, atMs);
        const json custom = {{"v", 1},
                             {"currFish", ServerStore::AsText(bot[3])},
                             {"fish", 2 + seed % 9},
                             {"plants", 5 + seed % 40},
                             {"sanc", seed % 4}};
        // Has the same keys as Profile, with customData as text, so that bots and players arrive
        // in one shape.
        profiles.push_back({{"id", ServerStore::AsText(bot[0])},
                            {"displayName", ServerStore::AsText(bot[1])},
                            {"rank", rank},
                            {"rankBest", rank + seed % 2},
                            {"streak", seed % 5},
                            {"evStats", LeagueWeeks::BotEventStats(xp)},
                            {"flag", ServerStore::AsText(bot[2])},
                            {"customData", custom.dump()}});
    }
    return profiles;
}

json LeagueModule::Rewards(int64_t groupId) {
    const json table = Table(groupId, NowMs());
    json info = {{"rewardCount", json::array()}, {"rewardId", json::array()}};
    const size_t rows = table["rows"].size();
    for (size_t placing = 0; placing < rows; ++placing) {
        // The same curve as the game's placing prize: 25 to 50 gems for first place, a tenth of that for the last.
        const float top = std::trunc(25.0f + 25.0f * static_cast<float>(std::clamp<int>(table["rank"], 0, 8)) / 8.0f);
        // Placing counts from 0, so first place has share 0 and gets the full top prize.
        const float share =
            std::clamp(std::pow(static_cast<float>(placing) / static_cast<float>(rows), 0.75f), 0.0f, 1.0f);
        // Cut down to a multiple of 5. At rank 4 the top is 37, so first place gets 35; placing 10
        // of 20 has a share near 0.59, which gives about 17.2 and so 15.
        info["rewardCount"].push_back(5 * static_cast<int>((top + share * (top * 0.1f - top)) / 5.0f));
        info["rewardId"].push_back("GM");
    }
    return info;
}

// Answers.

json LeagueModule::GameAnswer(User& user, bool tellResults) {
    json answer = {{"v", 1}, {"serverDate", NowMs()}, {"results", json::array()}};
    // Group ids start at 1, so -1 finds no row and a player without a group gets -1 for both
    // counters.
    const auto group = m_context.store.Query("SELECT version, profilesVersion FROM league_groups WHERE id = ?",
                                             {user.groupId.value_or(-1)});
    answer["sync"] = {{"leagueRollover", user.rollovers},
                      {"tableUpdated", group.empty() ? -1 : ServerStore::AsInt(group[0][0])},
                      {"profilesUpdated", group.empty() ? -1 : ServerStore::AsInt(group[0][1])}};
    // A finished week is told once.
    if (!tellResults) return answer;
    // Oldest week first, so rank changes are told in the order they happened.
    for (const auto& row : m_context.store.Query(
             "SELECT week, result FROM league_results WHERE userId = ? AND delivered = 0 ORDER BY week", {user.id})) {
        answer["results"].push_back(json::parse(ServerStore::AsText(row[1])));
        m_context.store.Query("UPDATE league_results SET delivered = 1 WHERE userId = ? AND week = ?",
                              {user.id, row[0]});
    }
    return answer;
}

json LeagueModule::LoginAnswer(User& user, bool tellResults) {
    const int64_t now = NowMs() / 1000;
    json answer = GameAnswer(user, tellResults);
    answer["user"] = Profile(user);
    answer["table"] = Table(user.Group(), NowMs());
    answer["maxEventRetries"] = Number(m_settings, "maxEventRetries", 3);
    // Lifetime is set in minutes and added in seconds: the default 60 gives 3600.
    answer["token"] =
        LeagueCrypto::IssueToken(user.id, now, now + 60 * Number(m_settings, "tokenMinutes", 60), m_signingKey);
    // Tells the game the last generation counted, the same figure that AddXp answers with.
    answer["xpEventsPosted"] = user.xpPosted;
    return answer;
}
