/*
 * Serves the central routes of the game: scheduled content, submissions, gifts, images and
 * bundles. Fetch makes one timeline from the clock and hands it to a method for each kind of data
 * asked for, so all parts of a reply are judged at the same moment. Each of those reads a JSON
 * file of the content folder and returns nothing when it has nothing to offer, which leaves that
 * kind out of the reply. The schedule repeats in numbered cycles, and the number goes into the ids
 * so that a later run counts as new. The store remembers submissions and gifts.
 */
#include "server/central/CentralModule.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "server/central/ContentTimeline.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerStore.h"

using nlohmann::json;

namespace {

/// A name that can only ever be one plain file of the content folder.
constexpr const char* NAME = "([A-Za-z0-9_-]{1,64})";

// Gives nothing if the file cannot be opened, but an empty string if it is merely empty. Binary
// mode keeps the bytes of images and archives as they are.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

/// A fingerprint of a file's bytes (FNV-1a, 64 bits), so that a changed bundle gets a new file name on the device.
uint64_t Fingerprint(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // The bytes must be unsigned: a negative char would be widened with ones and upset the upper
    // bits of the hash. The product is meant to wrap at 64 bits.
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

// The start belongs to the stretch and the end does not, so two entries back to back never show
// together. "days" may be a fraction, and one day is the default.
bool IsWithin(const ContentTimeline& timeline, int64_t cycle, const json& entry) {
    const int64_t from = timeline.At(cycle, entry);
    const int64_t to = from + int64_t(entry.value("days", 1.0) * double(ContentTimeline::DAY_MS));
    return timeline.Now() >= from && timeline.Now() < to;
}

}  // namespace

// A table that already exists is left as it is, so a column added here does not reach an older
// database. The primary keys carry rules too: a player gets each server gift once, and can claim
// each gift link once.
CentralModule::CentralModule(const ServerContext& context) : m_context(context) {
    m_context.store.Execute(
        "CREATE TABLE IF NOT EXISTS submissions (key TEXT PRIMARY KEY, uid TEXT NOT NULL, dataType TEXT NOT NULL,"
        " dataValue TEXT NOT NULL, time INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS serverGiftsGiven (uid TEXT NOT NULL, giftId TEXT NOT NULL, time INTEGER NOT NULL,"
        " PRIMARY KEY (uid, giftId));"
        "CREATE TABLE IF NOT EXISTS gifts (giftId TEXT PRIMARY KEY, sender TEXT NOT NULL, senderName TEXT NOT NULL,"
        " dateSent INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS giftClaims (giftId TEXT NOT NULL, claimant TEXT NOT NULL, sender TEXT NOT NULL,"
        " item TEXT NOT NULL DEFAULT '', claimantName TEXT NOT NULL DEFAULT '', time INTEGER NOT NULL,"
        " PRIMARY KEY (giftId, claimant));");
}

void CentralModule::AddRoutes(ServerRoutes& routes) {
    const std::string game = fmt::format("/{}", GAME_ID);
    // The handlers hold `this`, so the module must outlive the routes.
    routes.Add("POST", "/fetch" + game, [this](const ServerRequest& request) { return Fetch(request); });
    routes.Add("POST", "/submit" + game, [this](const ServerRequest& request) { return Submit(request); });
    routes.Add("POST", "/gift" + game, [this](const ServerRequest& request) { return Gift(request); });
    // These paths are patterns, hence the escaped dot. Each NAME is a group, and the handlers read
    // the groups by position: the folder first, then the picture. News builds its links to fit
    // this route, with "news" as the folder.
    routes.Add("GET", fmt::format("/images/{}{}/{}\\.png", NAME, game, NAME),
               [this](const ServerRequest& request) { return Image(request); });
    routes.Add("GET", fmt::format("/bundles/{}\\.zip", NAME),
               [this](const ServerRequest& request) { return Bundle(request); });
}

ServerResponse CentralModule::Fetch(const ServerRequest& request) {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return ServerResponse::Error(400, "not a fetch request");

    std::string uid;
    const json selectors = body.value("selectors", json::object());
    const json keys = selectors.value("keys", json::array()), values = selectors.value("val", json::array());
    // The selectors are two parallel lists. Keys of ["lang", "uid"] with values of ["en", "42"]
    // give a uid of 42. Extra entries in the longer list are ignored, and if "uid" comes twice the
    // last string wins.
    for (size_t index = 0; keys.is_array() && values.is_array() && index < keys.size() && index < values.size();
         ++index) {
        if (keys[index] == "uid" && values[index].is_string()) uid = values[index];
    }

    // Built once, so that the time cannot move on between one kind of data and the next.
    const ContentTimeline timeline(m_context.store, m_context.clock.NowMs());
    json items = json::array();
    for (const json& type : body.value("dataTypes", json::array())) {
        if (!type.is_string()) continue;
        std::optional<std::string> data;
        if (type == "news") data = News(timeline);
        if (type == "events") data = Event(timeline);
        if (type == "configs") data = "{}";
        // Unlike the others this one writes: a gift put into a reply counts as given. Without a
        // uid there is nobody to give it to.
        if (type == "gifts" && !uid.empty()) data = ServerGift(timeline, uid);
        if (type == "commands") data = Commands(timeline);
        if (type == "calendar") data = Calendar(timeline);
        // The data is a string that itself holds JSON. Kinds that are unknown or have nothing to
        // show are left out, and the rest keep the order of the request.
        if (data) items.push_back({{"dataType", type}, {"data", *data}});
    }
    return ServerResponse::Json(json{{"items", items}, {"serverTime", timeline.Now()}}.dump());
}

std::optional<std::string> CentralModule::News(const ContentTimeline& timeline) const {
    const json file = ContentTimeline::ReadJson(m_context.content / "news.json");
    if (!file.is_object()) return std::nullopt;
    const int64_t cycle = timeline.CycleOf(timeline.Now());

    // The newest item that is showing now; a later run through the schedule numbers its news above the last one's.
    std::optional<json> newest;
    // An item from late in the last cycle may still be showing, so that run is looked at too. The
    // last match wins, whatever its number, so the file should list its news from oldest to
    // newest.
    for (int64_t run : {cycle - 1, cycle}) {
        for (const json& item : file.value("news", json::array())) {
            if (!IsWithin(timeline, run, item)) continue;
            json strings = json::array();
            // The languages are laid end to end in one flat list: [["a", "b"], ["c", "d"]] becomes
            // a, b, c, d.
            for (const json& language : item.value("texts", json::array())) {
                for (const json& text : language) strings.push_back(text);
            }
            const std::string image = item.value("image", "");
            // Item 5 gets number 2005 in cycle 2 and 3005 in cycle 3. The numbers in the file must
            // stay below 1000, or the runs would overlap.
            newest =
                json{{"seq", run * 1000 + item.value("seq", int64_t(0))},
                     {"imageUrl",
                      image.empty() ? "" : fmt::format("{}/images/news/{}/{}.png", m_context.baseUrl, GAME_ID, image)},
                     {"sticker", item.value("sticker", "")},
                     {"expiryDate", 0},
                     {"options", item.value("options", 0)},
                     {"verMin", item.value("verMin", 0)},
                     {"verMax", item.value("verMax", 0)},
                     {"strArray", strings}};
        }
    }
    if (!newest) return std::nullopt;
    return newest->dump();
}

// Gives a JSON null when the archive is absent, which Event takes as a reason to pass over the
// entry. The whole file is read and hashed on every call.
json CentralModule::BundleInfo(const std::string& name) const {
    const std::optional<std::string> bytes = ReadFile(m_context.content / "bundles" / (name + ".zip"));
    if (!bytes) return nullptr;
    const uint64_t fingerprint = Fingerprint(*bytes);
    return {{"url", fmt::format("{}/bundles/{}.zip", m_context.baseUrl, name)},
            {"hash", fmt::format("{}-{:016x}", name, fingerprint)},
            {"crc", uint32_t(fingerprint) | 1u}};
}

// The entries are tried in file order and the first one still open is returned, so the schedule
// has to be listed by day. The previous run is tried first because its last event may reach into
// this cycle, and the next run so that an event can be announced before the cycle turns.
std::optional<std::string> CentralModule::Event(const ContentTimeline& timeline) const {
    const json schedule = ContentTimeline::ReadJson(m_context.content / "events" / "schedule.json");
    if (!schedule.is_object()) return std::nullopt;
    const int64_t cycle = timeline.CycleOf(timeline.Now());

    // The first event that has not ended yet; the game announces it, starts it and ends it by the dates it is given.
    for (int64_t run : {cycle - 1, cycle, cycle + 1}) {
        // Starts afresh in each run, since the run's number already sets its ids apart.
        std::set<std::string> scheduledBefore;
        for (const json& entry : schedule.value("events", json::array())) {
            const std::string name = entry.value("definition", "");
            // A definition that runs again later in the schedule is another event, and needs an id of its own: the
            // game keeps what it knows of an event by its id, and would take the second run for the first.
            const bool again = !scheduledBefore.insert(name).second;
            json definition = ContentTimeline::ReadJson(m_context.content / "events" / (name + ".json"));
            if (!definition.is_object()) continue;
            const int64_t start = timeline.At(run, entry);
            // The length comes from the definition, not from the schedule entry. The period is in
            // seconds and the timeline in milliseconds.
            if (start + definition.value("periodSeconds", int64_t(0)) * 1000 <= timeline.Now()) continue;

            definition["id"] =
                again ? fmt::format("{}_{}_day{}", name, run, entry.value("day", 0)) : fmt::format("{}_{}", name, run);
            // Replaces whatever date the definition file holds with the start worked out for this
            // run.
            definition["dateStart"] = start;
            definition["useStandardTime"] = true;
            if (const std::string bundle = entry.value("bundle", ""); !bundle.empty()) {
                json info = BundleInfo(bundle);
                if (info.is_null()) continue;  // Its bundle has not been made yet.
                definition["bundleAndroid"] = info;
            }
            return definition.dump();
        }
    }
    return std::nullopt;
}

// Unlike Event this returns every entry in reach, from those that ended up to 7 days ago to those
// that start within 92 days. Three runs are searched because that stretch can cross the turn of a
// cycle at either end.
std::optional<std::string> CentralModule::Calendar(const ContentTimeline& timeline) const {
    constexpr int64_t PAST_DAYS = 7, AHEAD_DAYS = 92;
    const json file = ContentTimeline::ReadJson(m_context.content / "calendar.json");
    if (!file.is_object()) return std::nullopt;
    const int64_t cycle = timeline.CycleOf(timeline.Now());

    json entries = json::array();
    for (int64_t run : {cycle - 1, cycle, cycle + 1}) {
        for (const json& entry : file.value("entries", json::array())) {
            const int64_t date = timeline.At(run, entry);
            const int64_t duration = int64_t(entry.value("days", 1.0) * double(ContentTimeline::DAY_MS));
            if (date + duration < timeline.Now() - PAST_DAYS * ContentTimeline::DAY_MS) continue;
            if (date > timeline.Now() + AHEAD_DAYS * ContentTimeline::DAY_MS) continue;
            // The run in the id keeps two showings of the same entry apart when both are in reach.
            entries.push_back({{"m_eventID", fmt::format("{}_{}", entry.value("id", ""), run)},
                               {"m_dateOfEvent", date},
                               {"m_duration", duration},
                               {"m_eventTitle", entry.value("title", "")},
                               {"m_eventDescription", entry.value("description", "")},
                               {"m_gameUpdate", entry.value("gameUpdate", false)},
                               {"m_resourceMetaData", entry.value("resources", json::object()).dump()}});
        }
    }
    // The version changes only with the cycle, and is 1 in cycle 0.
    return json{
        {"m_versionNumber", cycle + 1}, {"eventCalendar", entries}, {"strings", file.value("strings", json::object())}}
        .dump();
}

// Hands out at most one gift per fetch, the first in the file that this player has not had; others
// on offer follow with later fetches. Only the current cycle counts, so an offer ends with its
// cycle even if its days would run on.
std::optional<std::string> CentralModule::ServerGift(const ContentTimeline& timeline, const std::string& uid) {
    const json file = ContentTimeline::ReadJson(m_context.content / "gifts.json");
    if (!file.is_object()) return std::nullopt;
    const int64_t cycle = timeline.CycleOf(timeline.Now());

    // Each player gets each gift once, however often they fetch while it is offered.
    for (const json& gift : file.value("gifts", json::array())) {
        if (!IsWithin(timeline, cycle, gift) || !gift.contains("item")) continue;
        // The cycle in the id lets a player have the same gift again in the next run.
        const std::string id = fmt::format("{}_{}", gift.value("id", ""), cycle);
        // One statement both asks and records: the primary key makes a repeated insert do nothing,
        // and Changes is then 0. No other statement may come between the two.
        m_context.store.Query("INSERT OR IGNORE INTO serverGiftsGiven (uid, giftId, time) VALUES (?, ?, ?)",
                              {uid, id, timeline.Now()});
        if (m_context.store.Changes() == 0) continue;
        return gift["item"].dump();
    }
    return std::nullopt;
}

std::optional<std::string> CentralModule::Commands(const ContentTimeline& timeline) const {
    const json file = ContentTimeline::ReadJson(m_context.content / "commands.json");
    if (!file.is_object()) return std::nullopt;
    const int64_t cycle = timeline.CycleOf(timeline.Now());

    json commands = json::array();
    for (const json& entry : file.value("commands", json::array())) {
        // An entry without a day applies at all times.
        if (entry.contains("day") && !IsWithin(timeline, cycle, entry)) continue;
        // A hold is written as a length of time from now, so that the file need not be rewritten every day.
        const int64_t param = entry.contains("paramFromNowMs")
                                  ? timeline.Now() + entry.value("paramFromNowMs", int64_t(0))
                                  : entry.value("param", int64_t(0));
        commands.push_back({{"command", entry.value("command", "")}, {"param", param}});
    }
    if (commands.empty()) return std::nullopt;
    return json{{"commands", commands}}.dump();
}

ServerResponse CentralModule::Submit(const ServerRequest& request) {
    const json body = json::parse(request.body, nullptr, false);
    // A missing field reads as null, which is no string, so absent and mistyped fields are refused
    // alike. Later lines can then read the three fields without checks.
    if (!body.is_object() || !body.value("uid", json()).is_string() || !body.value("dataType", json()).is_string() ||
        !body.value("dataValue", json()).is_string()) {
        return ServerResponse::Error(400, "not a submission");
    }
    const int64_t now = m_context.clock.NowMs();
    const int64_t count = ServerStore::AsInt(m_context.store.QueryRequired("SELECT count(*) FROM submissions"));
    // With five rows stored, the key is the time followed by "-6". The count tells apart
    // submissions made in the same millisecond, which holds as long as rows are only added.
    const std::string key = fmt::format("{}-{}", now, count + 1);
    m_context.store.Query("INSERT INTO submissions (key, uid, dataType, dataValue, time) VALUES (?, ?, ?, ?, ?)",
                          {key, body["uid"].get<std::string>(), body["dataType"].get<std::string>(),
                           body["dataValue"].get<std::string>(), now});
    return ServerResponse::Json(json{{"result", "ok"}, {"key", key}}.dump());
}

ServerResponse CentralModule::Image(const ServerRequest& request) const {
    // The captures are the folder and the picture's name without its extension, as the route's
    // pattern orders them.
    const std::optional<std::string> bytes =
        ReadFile(m_context.content / "images" / request.captures[0] / (request.captures[1] + ".png"));
    if (!bytes) return ServerResponse::Error(404, "no such image");
    return ServerResponse::File(*bytes, "image/png");
}

ServerResponse CentralModule::Bundle(const ServerRequest& request) const {
    // The same file that BundleInfo fingerprints, so the hash a device was given describes these
    // bytes until the archive is replaced.
    const std::optional<std::string> bytes = ReadFile(m_context.content / "bundles" / (request.captures[0] + ".zip"));
    if (!bytes) return ServerResponse::Error(404, "no such bundle");
    return ServerResponse::File(*bytes, "application/zip");
}
