/*
 * Drives a running central server over HTTP and checks its answers for content fetches,
 * submissions, gift links and static files. Most tests go through two helpers that post a request,
 * expect status 200 and unpack the JSON, then read the payload or the error code inside. Time
 * stands still until a test moves the server's clock, so dates can be compared exactly with the
 * start time. Server state builds up within a test, which makes the order of fetches and claims
 * matter. The restart test instead runs two servers in turn over one state file.
 */
#include <unistd.h>
#include <fstream>

#include "server/ServerFixture.h"

using nlohmann::json;

namespace {

// The LL suffix makes the product 64-bit. One day is 86,400,000 ms, and 91 days are 7,862,400,000
// ms, which a 32-bit int can't hold.
constexpr int64_t DAY_MS = 24 * 3600'000LL;

// The selectors are two parallel lists tied by position: "uid" is the second key, so `uid` must
// stay the second value. An empty `dataTypes` is sent as an empty array.
json FetchRequest(const std::vector<std::string>& dataTypes, const std::string& uid = "reader") {
    return {{"selectors", {{"keys", {"sku", "uid", "ver", "lang"}}, {"val", {"google", uid, "1", "en"}}}},
            {"dataTypes", dataTypes}};
}

// Gives the first match, or 0 when the id is absent. Callers must rule out 0 first, since two
// calendars that both lack the id would otherwise compare as equal.
int64_t DateOf(const json& calendar, const std::string& id) {
    for (const json& entry : calendar["eventCalendar"]) {
        if (entry["m_eventID"] == id) return entry["m_dateOfEvent"];
    }
    return 0;
}

}  // namespace

class CentralServerTest : public ServerFixture {
protected:
    /// The payload of each data type in the answer, by type.
    std::map<std::string, json> Fetch(const std::vector<std::string>& dataTypes, const std::string& uid = "reader") {
        const auto [status, body] = Post("/fetch/pelluna", FetchRequest(dataTypes, uid));
        EXPECT_EQ(status, 200);
        // A type the server leaves out gets no key here, so contains() tells whether it was
        // answered. Indexing the map with such a type adds a null value.
        std::map<std::string, json> payloads;
        const json answer = json::parse(body);
        for (const json& item : answer["items"]) {
            // The payload travels as JSON text inside a JSON string, so it needs a second parse
            // after that of the body.
            payloads[item["dataType"]] = json::parse(item["data"].get<std::string>());
        }
        return payloads;
    }

    // A refusal by the gift rules still comes with status 200; its code is in the "error" field of
    // the body. The name is derived from the id, so "sender" is sent as "sender name".
    json Gift(int action, const std::string& player, const std::string& giftId = "", const std::string& item = "") {
        const auto [status, body] = Post("/gift/pelluna", {{"action", action},
                                                           {"playerId", player},
                                                           {"playerName", player + " name"},
                                                           {"giftId", giftId},
                                                           {"itemGifted", item}});
        EXPECT_EQ(status, 200);
        return json::parse(body);
    }
};

TEST_F(CentralServerTest, ANewcomerGetsNewsTheCurrentEventAndThreeMonthsOfCalendar) {
    auto data = Fetch({"news", "events", "configs", "gifts", "commands", "calendar"});
    EXPECT_FALSE(data.contains("commands")) << "the content names no command";

    const json& news = data["news"];
    EXPECT_GT(news["seq"], 0);
    // The news is one flat list in groups of six strings, and the language opens the first group.
    EXPECT_EQ(news["strArray"].size() % 6, 0u);
    EXPECT_EQ(news["strArray"][0], "en");
    EXPECT_TRUE(news["imageUrl"].get<std::string>().ends_with("/images/news/pelluna/welcome.png"));

    const json& calendar = data["calendar"];
    const json& entries = calendar["eventCalendar"];
    ASSERT_FALSE(entries.empty());
    // The last entry is taken as the furthest date, which relies on the calendar being sorted by
    // date. back() needs a list with entries, hence the ASSERT before it.
    const int64_t last = entries.back()["m_dateOfEvent"];
    EXPECT_GE(last - START_MS, 80 * DAY_MS) << "the calendar looks about three months ahead";
    EXPECT_LE(last - START_MS, 92 * DAY_MS);
    EXPECT_FALSE(calendar["strings"]["strings"].empty());
    EXPECT_TRUE(json::parse(entries[0]["m_resourceMetaData"].get<std::string>()).contains("featureArt"));

    const json& gift = data["gifts"];
    EXPECT_EQ(gift["ItemClass"], "bundle");
    // The fetch at the top of the test already handed "reader" the gift, so this second one must
    // come without it. Another uid is counted separately and still gets it.
    EXPECT_FALSE(Fetch({"gifts"}).contains("gifts")) << "a server gift comes once to each player";
    EXPECT_TRUE(Fetch({"gifts"}, "another reader").contains("gifts"));
}

TEST_F(CentralServerTest, DatesStayPutAsTheClockMovesAndLaterCyclesNumberTheirNewsHigher) {
    const json calendar = Fetch({"calendar"})["calendar"];
    const int64_t seq = Fetch({"news"})["news"]["seq"];
    Server().Clock().Advance(3 * 3600'000);
    // Three hours on, the first entry must be the same in full. It would differ if dates were
    // worked out from the time of the request.
    EXPECT_EQ(Fetch({"calendar"})["calendar"]["eventCalendar"][0], calendar["eventCalendar"][0]);

    Server().Clock().Advance(91 * DAY_MS);
    // The clock is now 91 days and 3 hours past the start. Both numbers must have grown, not
    // merely changed.
    EXPECT_GT(Fetch({"news"})["news"]["seq"], seq);
    EXPECT_GT(Fetch({"calendar"})["calendar"]["m_versionNumber"], calendar["m_versionNumber"]);
}

TEST_F(CentralServerTest, TheFirstEventComesWithItsBundle) {
    // The game bakes the first event's bundle; the server fills in where to fetch it.
    const json event = Fetch({"events"})["events"];
    // An event the server didn't send shows up here as null. The ASSERT stops the test before a
    // field of it is read.
    ASSERT_TRUE(event.is_object());
    EXPECT_TRUE(event["id"].get<std::string>().starts_with("prizeMachine_"));
    ASSERT_TRUE(event.contains("bundleAndroid"));
    EXPECT_TRUE(event["bundleAndroid"]["url"].get<std::string>().ends_with("/bundles/eventPrizeMachine.zip"));
    EXPECT_FALSE(event["bundleAndroid"]["hash"].get<std::string>().empty());
}

TEST_F(CentralServerTest, ADefinitionThatRunsAgainLaterInTheScheduleIsAnotherEvent) {
    const std::string first = Fetch({"events"})["events"]["id"];
    // The schedule runs the prize machine again on its sixtieth day.
    Server().Clock().Advance(60 * DAY_MS + 12 * 3600'000);
    // Twelve hours are added to the sixty days, so the clock stands well past the sixty-day mark.
    // The new id shares its prefix with the first one and must differ in the rest.
    const json again = Fetch({"events"})["events"];
    ASSERT_TRUE(again.is_object());
    EXPECT_TRUE(again["id"].get<std::string>().starts_with("prizeMachine_"));
    EXPECT_NE(again["id"], first);
}

TEST_F(CentralServerTest, ATimeOnlyFetchGetsTheTimeAlone) {
    const auto [status, body] = Post("/fetch/pelluna", FetchRequest({}));
    // The whole body is compared, so an extra field fails too. The time matches to the millisecond
    // because nothing has moved the clock.
    EXPECT_EQ(json::parse(body), (json{{"items", json::array()}, {"serverTime", START_MS}}));
}

TEST_F(CentralServerTest, SubmissionsAreKeptUnderADistinctKey) {
    const json submission = {{"uid", "u"}, {"dataType", "support"}, {"dataValue", "{\"a\":1}"}};
    const json first = json::parse(Post("/submit/pelluna", submission).second);
    // The same body is posted twice, so a key made from the content alone would fail here.
    const json second = json::parse(Post("/submit/pelluna", submission).second);
    EXPECT_FALSE(first["key"].get<std::string>().empty());
    EXPECT_NE(first["key"], second["key"]);
    // Without a data type and value the submission is refused.
    EXPECT_EQ(Post("/submit/pelluna", {{"uid", "u"}}).first, 400);
}

TEST_F(CentralServerTest, ImagesAndBundlesAreOnlyPlainNamesOfTheContentFolder) {
    const auto [status, png] = Get("/images/news/pelluna/welcome.png");
    EXPECT_EQ(status, 200);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // %2F is an encoded slash, so "..%2Fnews.png" becomes a path to the parent folder once
    // decoded. Such names must get the same 404 as a file that doesn't exist.
    for (const char* path :
         {"/images/news/pelluna/..%2Fnews.png", "/images/../pelluna/news.png", "/images/news/pelluna/missing.png",
          "/bundles/..%2F..%2Fetc.zip", "/bundles/missing.zip"}) {
        EXPECT_EQ(Get(path).first, 404) << path;
    }
}

// Gift actions: 0 request, 1 consume, 2 status, 4 report what was won. Errors: see the table below.
TEST_F(CentralServerTest, AGiftLinkPaysThreeFriendsAndTellsTheSenderWhoClaimed) {
    const std::string key = Gift(0, "sender")["result"];
    // 36 characters is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    ASSERT_EQ(key.size(), 36u);

    for (const char* friendId : {"friend1", "friend2", "friend3"}) {
        const json claim = Gift(1, friendId, key);
        EXPECT_EQ(claim["error"], 0);
        // A claim answers with the sender's id and name, joined by a colon.
        EXPECT_EQ(claim["result"], "sender:sender name");
    }
    // A win can be reported only by a player who has claimed the link, so this must follow the
    // loop.
    EXPECT_EQ(Gift(4, "friend2", key, "fishKoi")["error"], 0);

    const json status = Gift(2, "sender", key);
    ASSERT_EQ(status["error"], 0);
    const json gift = json::parse(status["result"].get<std::string>());
    // Claimants are listed in the order they claimed. Only friend2 reported a win, so the items
    // list has one entry, written as id, item and name.
    EXPECT_EQ(gift["claimedBy"], (json{"friend1", "friend2", "friend3"}));
    EXPECT_EQ(gift["itemsGifted"], (json{"friend2:fishKoi:friend2 name"}));
    EXPECT_EQ(gift["sendingPlayer"], "sender");
    EXPECT_EQ(gift["dateSent"], START_MS);
}

TEST_F(CentralServerTest, GiftRulesRefuseWithTheirCodes) {
    const std::string key = Gift(0, "sender")["result"];
    // This claim sets up two of the cases below: the same link claimed twice, and a second link
    // from the same sender on one day.
    Gift(1, "early", key);

    const std::string full = Gift(0, "popular")["result"];
    for (const char* claimant : {"a", "b", "c"}) Gift(1, claimant, full);

    // A player who has received three gifts today.
    for (const char* sender : {"s1", "s2", "s3"}) Gift(1, "greedy", Gift(0, sender)["result"]);
    // Nobody has claimed this link, so when "greedy" tries it only the daily limit can refuse.
    const std::string fourth = Gift(0, "s4")["result"];

    const std::string sameSenderAgain = Gift(0, "sender")["result"];

    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a few cases, laid out in the order of the call
    const struct {
        const char* what;
        int action;
        std::string player, key;
        // Code 6 covers an unknown key, a status asked by a stranger and a report without a claim.
        // Code 5 covers both a missing player and an unknown action.
        int error;
    } cases[] = {
        {"own link", 1, "sender", key, 3},
        {"claimed twice", 1, "early", key, 2},
        {"a fourth friend", 1, "d", full, 7},
        {"a fourth gift today", 1, "greedy", fourth, 1},
        {"the same sender's next link on the same day", 1, "early", sameSenderAgain, 8},
        {"a key never handed out", 1, "x", "0b3a1f4e-59aa-4c1d-9a7e-2f5b8c0d1e2f", 6},
        {"a malformed key", 1, "x", "../../etc/passwd", 4},
        {"no player", 1, "", key, 5},
        {"status asked by somebody else", 2, "early", key, 6},
        {"report without a claim", 4, "nobody", key, 6},
        {"an action no client sends", 3, "sender", key, 5},
    };
    // Every case expects a refusal, so none should use up a place or a daily allowance that a
    // later case or the checks after the loop depend on.
    for (const auto& test : cases) {
        EXPECT_EQ(Gift(test.action, test.player, test.key)["error"], test.error) << test.what;
    }

    // A day later the limits of the day are lifted, but a link stays claimed.
    Server().Clock().Advance(DAY_MS + 1);
    // One millisecond more than a full day lifts the limit whether days are counted by date or as
    // spans of 24 hours.
    EXPECT_EQ(Gift(1, "greedy", fourth)["error"], 0);
    EXPECT_EQ(Gift(1, "early", sameSenderAgain)["error"], 0);
    EXPECT_EQ(Gift(1, "early", key)["error"], 2);
}

TEST_F(CentralServerTest, NamesCannotBreakTheClaimList) {
    const std::string key = Gift(0, "sender")["result"];
    Gift(1, "friend", key);
    // Posted directly because Gift() builds the name from the player's id and couldn't send "a:b".
    // A colon separates the parts of an entry, so the server must turn those inside names and
    // items into spaces: "fish:Koi" is listed as "fish Koi".
    Post("/gift/pelluna",
         {{"action", 4}, {"playerId", "friend"}, {"playerName", "a:b"}, {"giftId", key}, {"itemGifted", "fish:Koi"}});
    const json gift = json::parse(Gift(2, "sender", key)["result"].get<std::string>());
    EXPECT_EQ(gift["itemsGifted"], (json{"friend:fish Koi:a b"}));
}

TEST_F(CentralServerTest, GiftsAndTheScheduleOutliveARestart) {
    const std::filesystem::path file = testing::TempDir() + "/central-restart-" + std::to_string(getpid()) + ".sqlite";
    // A file left by an earlier process with the same id would bring its old gifts and schedule
    // into this run.
    std::filesystem::remove(file);
    std::string key;
    int64_t firstDate = 0;
    {
        // The inner scope destroys this server before the second one opens the same file. Only the
        // key and the date, declared outside it, are carried over.
        LoopbackServer server({.stateFile = file, .content = PELLUNA_SERVER_CONTENT});
        server.Clock().Set(START_MS);
        httplib::Client client(server.Url());
        key =
            json::parse(client.Post("/gift/pelluna", json{{"action", 0}, {"playerId", "p"}}.dump(), "application/json")
                            ->body)["result"];
        // Two parses are needed: one for the body, one for the text in "data". Only one type was
        // asked for, so it is item 0.
        const json calendar = json::parse(
            json::parse(client.Post("/fetch/pelluna", FetchRequest({"calendar"}).dump(), "application/json")
                            ->body)["items"][0]["data"]
                .get<std::string>());
        firstDate = DateOf(calendar, "moonTide_0");
        ASSERT_NE(firstDate, 0);
    }
    LoopbackServer server({.stateFile = file, .content = PELLUNA_SERVER_CONTENT});
    // With the clock 40 days on, a schedule counted from the second server's first run would give
    // moonTide_0 another date.
    server.Clock().Set(START_MS + 40 * DAY_MS);
    httplib::Client client(server.Url());
    const json claim = json::parse(
        client
            .Post("/gift/pelluna", json{{"action", 1}, {"playerId", "q"}, {"giftId", key}}.dump(), "application/json")
            ->body);
    EXPECT_EQ(claim["error"], 0);
    const json calendar =
        json::parse(json::parse(client.Post("/fetch/pelluna", FetchRequest({"calendar"}).dump(), "application/json")
                                    ->body)["items"][0]["data"]
                        .get<std::string>());
    EXPECT_EQ(DateOf(calendar, "moonTide_0"), firstDate) << "the schedule keeps its first day";
}
