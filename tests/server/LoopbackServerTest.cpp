/*
 * Drives a running loopback server over HTTP, then its SQL store directly. The HTTP tests use the
 * fixture's server and client and steer the answers through the server's fault settings and its
 * pinned clock. The store tests go round HTTP and open stores of their own.
 */
#include <unistd.h>

#include "server/ServerFixture.h"
#include "server/core/ServerStore.h"

using nlohmann::json;

using LoopbackServerTest = ServerFixture;

TEST_F(LoopbackServerTest, UnknownPathsAndMethodsAreRefused) {
    EXPECT_EQ(Get("/nothing/here").first, 404);
    EXPECT_EQ(Get("/fetch/pelluna").first, 405);
    // Post dumps its argument as JSON, so this sends a quoted string: a body that parses but is no
    // object.
    EXPECT_EQ(Post("/fetch/pelluna", "not an object").first, 400);
}

TEST_F(LoopbackServerTest, ForcedFaultsTakeThePlaceOfTheAnswer) {
    const json timeOnly = {{"selectors", json::object()}, {"dataTypes", json::array()}};

    Server().SetFaults({.status = 503});
    EXPECT_EQ(Post("/fetch/pelluna", timeOnly).first, 503);

    // Each call replaces the faults set before, so the 503 no longer applies and the status below
    // is 200.
    Server().SetFaults({.garbage = true});
    const auto [status, body] = Post("/fetch/pelluna", timeOnly);
    EXPECT_EQ(status, 200);
    // With exceptions switched off, parse returns a discarded value for text that is not JSON.
    EXPECT_TRUE(json::parse(body, nullptr, false).is_discarded());

    Server().SetFaults({.pathPrefix = "/gift/", .status = 500});
    EXPECT_EQ(Post("/fetch/pelluna", timeOnly).first, 200) << "only the named paths misbehave";

    Server().SetFaults({.delay = std::chrono::milliseconds(300)});
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Post("/fetch/pelluna", timeOnly).first, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
}

TEST_F(LoopbackServerTest, TheClockCanBePinnedAndMoved) {
    EXPECT_TRUE(Server().Url().starts_with("http://127.0.0.1:"));
    const json timeOnly = {{"selectors", json::object()}, {"dataTypes", json::array()}};
    EXPECT_EQ(json::parse(Post("/fetch/pelluna", timeOnly).second)["serverTime"], START_MS);
    Server().Clock().Advance(60'000);
    EXPECT_EQ(json::parse(Post("/fetch/pelluna", timeOnly).second)["serverTime"], START_MS + 60'000);
}

TEST_F(LoopbackServerTest, ASecondServerCannotTakeATakenPort) {
    EXPECT_THROW(LoopbackServer({.port = Server().Port()}), std::runtime_error);
}

TEST(ServerStoreTest, ValuesAreBoundAndNeverPartOfTheSql) {
    ServerStore store;
    store.Execute("CREATE TABLE t (name TEXT, n INTEGER)");
    const std::string hostile = "x'); DROP TABLE t; --";
    // 1 << 40 is 1'099'511'627'776, which a 32-bit integer could not carry there and back.
    store.Query("INSERT INTO t VALUES (?, ?)", {hostile, int64_t(1) << 40});
    const auto rows = store.Query("SELECT name, n FROM t WHERE name = ?", {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ServerStore::AsText(rows[0][0]), hostile);
    EXPECT_EQ(ServerStore::AsInt(rows[0][1]), int64_t(1) << 40);
}

TEST(ServerStoreTest, ATransactionThatIsNotCommittedLeavesNothing) {
    ServerStore store;
    store.Execute("CREATE TABLE t (n INTEGER)");
    {
        // The scope ends without a commit, so the row must be gone by the count below.
        ServerStore::Transaction transaction(store);
        store.Query("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(ServerStore::AsInt(store.QueryValue("SELECT count(*) FROM t").value()), 0);
    store.SetMeta("epoch", "5");
    store.SetMeta("epoch", "6");
    EXPECT_EQ(store.Meta("epoch"), "6");
    EXPECT_EQ(store.Meta("missing"), std::nullopt);
}

TEST(ServerStoreTest, StateOutlivesTheServer) {
    const std::filesystem::path file = testing::TempDir() + "/server-state-" + std::to_string(getpid()) + ".sqlite";
    std::filesystem::remove(file);
    // This temporary store is destroyed at the end of the statement, so the next line can find the
    // value only through the file.
    ServerStore(file).SetMeta("epoch", "42");
    EXPECT_EQ(ServerStore(file).Meta("epoch"), "42");
}
