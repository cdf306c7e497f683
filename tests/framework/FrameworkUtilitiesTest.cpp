/*
 * These tests drive framework helpers through their public calls on the engine fixture: text
 * scrambling and packing, link parsing, timed waits, promise tasks, an inventory and a recurring
 * rollover. The waits and promises move on only while the test runs frames, so results are read
 * after RunFrames or RunSeconds. Errors that the code logs are claimed with TookError, right after
 * the step expected to raise them. The scrambler key is shared state that outlives a single call,
 * so the order of the SetObfucateString calls decides what each Decode sees.
 */
#include <thread>

#include "engine/sequence/Scheduler.h"
#include "framework/async/PromiseManager.h"
#include "framework/async/TaskUtils.h"
#include "framework/host/GameSettings.h"
#include "framework/io/encoding/EncodingUtils.h"
#include "framework/io/encoding/WebUtils.h"
#include "framework/io/web/DeepLinkHelper.h"
#include "framework/models/NewInventoryTest.h"
#include "framework/models/PrizeRollover.h"
#include "framework/player/ITimeManager.h"
#include "support/EngineTest.h"

namespace {

using FrameworkUtilities = EngineTest;

TEST_F(FrameworkUtilities, TheScramblerStartsWithTheKeyOfTheSettings) {
    using namespace EncodingUtils::StringObfucator;
    const std::string text = "shells \u00e9\U0001F41F";
    // Encoded before the test sets a key of its own. Decoding it later with the ScramblerKey of
    // the settings therefore shows that both keys are the same.
    const std::string scrambled = Encode(text).value();
    SetObfucateString("other");
    EXPECT_NE(Decode(scrambled), text);
    SetObfucateString(Resources::Require<GameSettings>("gameSettings")->ScramblerKey());
    EXPECT_EQ(Decode(scrambled), text);
    EXPECT_FALSE(Decode("not Base64!"));
    SetObfucateString("");
    EXPECT_FALSE(Encode(text));
    EXPECT_EQ(Encode(""), "");
}

TEST_F(FrameworkUtilities, PackedTextAndTokenPayloadsDecode) {
    EXPECT_EQ(EncodingUtils::DecompressBase64ToJson(EncodingUtils::CompressJsonToBase64("{}")), "{}");
    EXPECT_EQ(Orvex::WebUtils::FromBase64("Pj4-Pz8_YQ"), ">>>???a");
    EXPECT_EQ(Orvex::WebUtils::FromBase64("Pj4+Pz8/YQ=="), ">>>???a");
    // Five characters leave one over after the group of four. It carries six bits, too few for a
    // byte, so the text is refused.
    EXPECT_THROW(Orvex::WebUtils::FromBase64("Pj4-P"), std::invalid_argument);
}

TEST_F(FrameworkUtilities, DeepLinksDecode) {
    // Pieces split at & and at ;, empty ones are skipped, and a repeated key joins its values with
    // commas. Keys keep their case and %20 stays as written. A second question mark ends the
    // query, so x=1 is lost. In the last link the piece == has no name, and that voids the whole
    // result, k=1 included.
    const std::map<std::string, std::map<std::string, std::string>> cases = {
        {"app://gift", {}},
        {"a?k=1&&k=2;k=3&K=%20", {{"k", "1,2,3"}, {"K", "%20"}}},
        {"a?a=b=c&d==e&=v&w?x=1", {{"a", "b=c"}, {"d", "e"}, {"v", ""}, {"w", ""}}},
        {"a?k=1&==", {}},
    };
    for (const auto& [link, expected] : cases) EXPECT_EQ(DeepLinkHelper::DecodeQueryParameters(link), expected) << link;
    EXPECT_TRUE(TookError("Invalid Deeplink "));
}

TEST_F(FrameworkUtilities, AWaitEndsWithItsConditionOrReportsItsTimeOut) {
    bool ready = false;
    const SequenceHandle patient = Scheduler::Run(TaskUtils::WaitUntil([&] { return ready; }));
    const SequenceHandle hasty = Scheduler::Run(TaskUtils::WaitWhile([] { return true; }, 25, 100, "Token"));
    RunSeconds(0.05);
    // The 100 is a limit in milliseconds: after 0.05 seconds the wait still runs, and after 0.15
    // it has given up.
    EXPECT_TRUE(hasty.IsRunning());
    RunSeconds(0.1);
    EXPECT_FALSE(hasty.IsRunning());
    EXPECT_TRUE(TookError("The operation has timed out. Token"));
    EXPECT_TRUE(patient.IsRunning());
    ready = true;
    RunFrames(3);
    EXPECT_FALSE(patient.IsRunning());
}

TEST_F(FrameworkUtilities, PromisesRunOnceAndAFailedDependencySkipsItsDependant) {
    std::vector<bool> results;
    std::string ran;
    const auto reporting = [&](bool result) {
        return [&ran, result](PromiseTask& task) {
            ran += task.Id();
            task.ReportResult(result);
        };
    };
    PromiseManager manager({&m_scope, [&](bool passed) { results.push_back(passed); }});
    manager.RegisterTask("a", false, reporting(false));
    // The flag of AddDependency says whether the dependency must succeed. Since a reports false, b
    // is skipped and fails, while c only needs a to have ended and runs.
    manager.RegisterTask("b", true, reporting(true)).AddDependency("a", true);
    manager.RegisterTask("c", true, reporting(true)).AddDependency("a", false);
    // This task reports nothing by itself, which holds back the overall result until the test
    // reports for it.
    PromiseTask& slow = manager.RegisterTask("d", true, [](PromiseTask&) {});
    manager.ExecuteAllTasks();
    RunFrames();
    EXPECT_TRUE(results.empty());
    // A task may report from another thread. The result is looked for only after further frames
    // have run on this one.
    std::thread([&] { slow.ReportResult(true); }).join();
    RunFrames(2);
    EXPECT_EQ(ran, "ac");
    EXPECT_EQ(results, std::vector{false});
    EXPECT_TRUE(TookError("Required PromiseTask b failed with error Required successful dependency a failed"));
}

TEST_F(FrameworkUtilities, UnlockingAnItemAgainCountsItUp) {
    const auto check = [](auto inventory) {
        Records::Overwrite(R"({"catalog": {"items": [{"id": "kelp"}]}})", inventory);
        // An id that the catalog lacks adds no entry, and the second kelp raises the count of the
        // first instead of adding another.
        for (const char* id : {"kelp", "unknown", "kelp"}) inventory.UnlockItem(id);
        ASSERT_EQ(inventory.owned.owned.size(), 1u);
        EXPECT_EQ(inventory.owned.owned[0].Count(), 2);
        EXPECT_EQ(inventory.owned.owned[0].GetCatalogItem(), inventory.catalog.items[0]);
    };
    check(NewInventoryB<>());
    check(NewInventoryTest::TestInventory());
}

TEST_F(FrameworkUtilities, RolloversStayOnTheGridOfTheFirst) {
    struct Clock : ITimeManager {
        DateTime Now() const override { return now; }
        DateTime NowSystem() const override { return now; }
        DateTime now = DateTime::From(2025, 3, 1, 10);
    } clock;
    using Orvex::Economy::PrizeRollover;
    PrizeRollover::Settings settings;
    PrizeRollover::State state;
    PrizeRollover rollover;
    int count = 0;
    rollover.Init(settings, {&m_scope, [&] { ++count; }}, clock, state);
    EXPECT_TRUE(rollover.UpdateRollover());
    EXPECT_FALSE(rollover.UpdateRollover());
    clock.now = DateTime::From(2025, 3, 3, 11, 30);
    EXPECT_TRUE(rollover.UpdateRollover());
    // The first rollover set a grid at 10:00. At 11:30 on the 3rd the next point is 10:00 on the
    // 4th, 22.5 hours away, and the days missed between give one rollover, not several.
    EXPECT_EQ(rollover.TimeTillRollover().TotalHours(), 22.5);
    // The rollover reads the caller's settings after Init, so this change takes effect and the
    // next span is a full 24 hours from now. Settings, clock and state must therefore outlive it.
    settings.m_style = PrizeRollover::RolloverStyle::NO_INTERVAL_LOCK;
    rollover.ForceRollover();
    EXPECT_EQ(rollover.TimeTillRollover().TotalHours(), 24);
    EXPECT_EQ(count, 3);
}

}  // namespace
