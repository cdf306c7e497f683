/*
 * Player data is taken here through its whole life: loaded from a GameSave, changed in memory,
 * written back and loaded again. The parts meet through the FeatureManager, which holds the save
 * as a shared property and carries the broadcasts for saving, reloading and gathering support
 * data. Containers write on the save broadcast, whereas options and acknowledged onboarding points
 * reach the save without one. Several tests build a second object over the same save to stand for
 * a later run of the game.
 */
#include <unistd.h>

#include "engine/core/Fields.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/player/OnboardingManager.h"
#include "framework/player/OptionDefine.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "framework/save/GameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "support/EngineTest.h"

namespace {

// Shared by the containers of the test, so the text shows the order of their hooks across records.
// It has to be cleared before the save that is to be checked.
std::string s_hooks;

struct Catch : StateSaveBase {
    void Describe(Fields& fields) override { fields("pearls", pearls); }
    void OnBeforeSave() override { s_hooks += "before "; }
    void OnAfterSave() override { s_hooks += "after"; }
    int pearls = 3;
};

/// Records saved in the preference store of a profile of their own, as the host keeps them.
class PlayerRecords : public EngineTest {
protected:
    PlayerRecords() { m_features.SetSharedProperty(SharedFeatureKeys::GAME_SAVE, static_cast<IGameSave*>(&m_save)); }
    ~PlayerRecords() override {
        // The body of a destructor runs before the members are destroyed, so m_save and m_features
        // are torn down when the platform is already gone.
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    // Declared ahead of m_platform, which is built from this path.
    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-records-" + std::to_string(getpid());
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
    GameSave m_save;
    FeatureManager m_features;
};

TEST_F(PlayerRecords, ARecordLoadsAsNewUnlessReadableAndIsWrittenOnlyAtSavePoints) {
    const auto container = StateSaveContainer<Catch>::CreateWithKey("catch", m_features);
    const auto twin = StateSaveContainer<Catch>::CreateWithKey("twin", m_features);
    // The empty text counts as a new record and leaves no copy behind. The others fail in
    // different ways: cut off, not an object, and a field of the wrong type. Each leaves the
    // default 3 in the state and a copy under the next free name.
    for (const std::string stored : {"", "{\"pearls\":", "[7]", R"({"pearls":"many"})"}) {
        m_save.SetStringValue("catch", stored);
        container->LoadState();
        EXPECT_EQ(container->State().pearls, 3) << stored;
    }
    EXPECT_TRUE(TookError("the record 'catch' does not read"));
    EXPECT_EQ(m_save.GetStringValue("catch.damaged"), "{\"pearls\":") << "Each damaged text is kept whole.";
    EXPECT_EQ(m_save.GetStringValue("catch.damaged-2"), "[7]");
    EXPECT_EQ(m_save.GetStringValue("catch.damaged-3"), R"({"pearls":"many"})");
    EXPECT_TRUE(m_save.IsHeld("catch")) << "Nothing is written over it until the player has been told.";
    // A save would normally write the default 3 over the stored text. The hold prevents that, so
    // the damaged text is still there afterwards.
    m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, this);
    EXPECT_EQ(m_save.GetStringValue("catch"), R"({"pearls":"many"})");
    int notices = 0;
    while (const std::optional<SaveNotice> notice = Platform::Saves().TakeNotice()) {
        EXPECT_EQ(notice->kind, SaveNotice::Kind::RECORD_DAMAGED);
        // Told is what releases the hold. Without it the later save of 8 pearls would not reach
        // the record.
        Platform::Saves().Told(*notice);
        ++notices;
    }
    EXPECT_EQ(notices, 1) << "Told once, however often it is met before the player hears of it.";
    // Dropping earlier hook text lets the next save be checked alone: two loaded containers, each
    // with its before and after pair, one finished before the other starts.
    s_hooks.clear();
    twin->LoadState();

    container->State().pearls = 8;
    m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, this);
    EXPECT_EQ(s_hooks, "before afterbefore after");
    EXPECT_EQ(m_save.GetStringValue("catch"), R"({"pearls":8})");
    container->State().pearls = 9;
    m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnGameReloaded, this);
    EXPECT_EQ(container->State().pearls, 8) << "A reload drops what was not saved.";

    GatherSaveDataArgs gathered;
    // Both rounds fill the same arguments. In the second the keys are taken, so each container
    // logs an error and the first entry stays.
    for (int i = 0; i < 2; ++i) {
        m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnSupportSaveDataGather, this, gathered);
    }
    EXPECT_EQ(gathered.entries.at("catch"), R"({"pearls":8})");
    EXPECT_TRUE(TookError("failed to add support data entry for 'catch'"));
    EXPECT_TRUE(TookError("failed to add support data entry for 'twin'"));

    m_save.ClearSave();
    EXPECT_FALSE(m_save.HasKey("catch"));
    EXPECT_EQ(container->State().pearls, 8) << "The live record stays until it is loaded again.";
}

TEST_F(PlayerRecords, OptionsReadOnAtFirstAndStoreACustomOptionOnceItIsSet) {
    // The stored numbers are states, not booleans: 0 means not set and reads as on, and 2 reads as
    // off. Ids and values of custom options are paired by position.
    m_save.SetStringValue("options",
                          R"({"soundEffects":0,"music":2,"additionalIds":["haptics"],"additionalValues":[0]})");
    PlayerOptions options(m_features);
    options.RegisterPlayerOption("haptics", 1);
    options.RegisterPlayerOption("volume", 7);
    options.Init();
    EXPECT_TRUE(options.SoundEffects()) << "An unset option reads as on.";
    EXPECT_FALSE(options.Music());
    // The stored 0 wins over the registered default of 1, while volume has nothing stored and
    // gives its default 7.
    EXPECT_EQ(options.GetCustomOptionInt("haptics"), 0);
    EXPECT_EQ(options.GetCustomOptionInt("volume"), 7);

    int changes = 0;
    options.RegisterCustomOptionEvent("volume", {&m_scope, [&](const std::string&) { ++changes; }});
    // Setting the value it already has by default still tells the listener and stores the option.
    // That makes two changes with the 4 that follows, which replaces the value in place rather
    // than adding a second entry.
    options.SetCustomOption("volume", 7);
    options.SetCustomOption("volume", 4);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(options.State().additionalIds, (std::vector<std::string>{"haptics", "volume"}));
    // No save was broadcast in this test, so setting an option must have written the record
    // itself.
    EXPECT_EQ(m_save.GetStringValue("options"),
              R"({"notifications":0,"soundEffects":0,"music":2,"additionalIds":["haptics","volume"],)"
              R"("additionalValues":[0,4]})");

    options.RegisterPlayerOption("late", 5);
    options.SetCustomOption("late", 6);
    // A second object over the same save plays the next run. It loads before the option is known
    // and must keep the stored 6 for the registration, whose default is 5.
    PlayerOptions again(m_features);
    again.Init();
    again.RegisterPlayerOption("late", 5);
    EXPECT_EQ(again.GetCustomOptionInt("late"), 6) << "An option registered after Init takes its stored value.";
    EXPECT_EQ(again.GetCustomOptionInt("unknown"), 0);
    EXPECT_TRUE(TookError("Player Options unknown Not Registered"));

    const OptionDefine define = OptionDefine::Create("volume", 0, 10);
    // Progress is the place in the range from 0 to 10, held between 0 and 1: 15 gives 1, -5 gives
    // 0 and 5 gives 0.5.
    for (const auto& [value, progress] : std::vector<std::pair<int, float>>{{15, 1}, {-5, 0}, {5, 0.5f}}) {
        EXPECT_EQ(define.GetAsProgress(value), progress) << value;
    }
    // A range without width would divide by zero, so it answers 0.
    EXPECT_EQ(OptionDefine::Create("flat", 0, 0).GetAsProgress(3), 0);
    EXPECT_THROW(OptionDefine::Create("volume", "Catch", 0, 1), std::invalid_argument);
}

TEST_F(PlayerRecords, TheFirstRunMakesTheUserAndLaterRunsTellAnUpdate) {
    int firstPlays = 0;
    m_features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnFirstPlay, {&m_scope, [&] { ++firstPlays; }});
    // Each call acts as one start of the game at a version. The broadcast writes the user record,
    // so that the next call finds it.
    const auto run = [&](int version) {
        auto user = std::make_unique<UserInfo>(m_features);
        user->Init(version);
        m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, this);
        return user;
    };
    const auto first = run(57);
    EXPECT_THAT(first->GetUserId(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_TRUE(first->IsFirstPlay() && first->IsVersionJustUpdated());
    // A new player has no older version to compare with, so nothing is shown even for 99. The run
    // notes its own version 57 as seen, which is why 58 counts as new in the next one.
    EXPECT_FALSE(first->ShouldShowWhatsNew(99));
    EXPECT_EQ(first->State().lastViewedWhatsNew, 57);

    const auto next = run(58);
    EXPECT_EQ(next->GetUserId(), first->GetUserId());
    EXPECT_FALSE(next->IsFirstPlay());
    EXPECT_TRUE(next->IsVersionJustUpdated());
    EXPECT_TRUE(next->ShouldShowWhatsNew(58));
    next->AcknowledgeWhatsNewShown(58);
    // Acknowledging an older version must not lower the mark: after 58 and then 50, version 58
    // still counts as seen.
    next->AcknowledgeWhatsNewShown(50);
    EXPECT_FALSE(next->ShouldShowWhatsNew(58));
    EXPECT_FALSE(run(58)->IsVersionJustUpdated());
    EXPECT_EQ(firstPlays, 1);
}

TEST_F(PlayerRecords, StatisticsTellTheirListenersAndMergeByTheLarger) {
    StatsFeature stats(m_features);
    ASSERT_TRUE(stats.LoadSettings());
    stats.Init();
    std::vector<float> changed, adjusted;
    stats.RegisterStatListenerPersistent("runs", {&m_scope, [&](float value) { changed.push_back(value); }});
    stats.RegisterStatListenerAdjust("runs", {&m_scope, [&](float delta) { adjusted.push_back(delta); }});
    // The last argument says whether the change is also persistent. Three steps of 1 with a single
    // true give 3 for the session and 1 in the persistent set. The first listener hears that one
    // change, the adjust listener hears all three.
    stats.AdjustStat("runs", 1, true);
    stats.AdjustStat("runs", 1, false);
    stats.AdjustStat("runs", 1, false);
    EXPECT_EQ(stats.GetStatPersistent("runs"), 1);
    EXPECT_EQ(stats.GetStatSession("runs"), 3);
    EXPECT_EQ(changed, std::vector<float>{1});
    EXPECT_EQ(adjusted, std::vector<float>(3, 1));

    stats.SetStat("best", 10, true);
    // An equal value is not higher, so nothing is set.
    EXPECT_FALSE(stats.SetStatIfHigher("best", 10, true));
    // A stat without a value takes the first one offered. Comparing with the 0 that a missing stat
    // reads as would refuse 30.
    EXPECT_TRUE(stats.SetStatIfLower("fastest", 30, true));

    const auto set = [](std::vector<std::pair<std::string, float>> entries) {
        StatsSet stats;
        for (const auto& [name, value] : entries) stats.SetStat(name, value);
        return stats;
    };
    const StatsSet cloud = set({{"a", 5}, {"b", 1}});
    stats.PersistentStats() = set({{"a", 7}, {"c", 2}});
    // ADDITIVE does not sum: a is 7 here and 5 in the cloud and stays 7. A stat held on one side
    // only is kept, with new names placed after the existing ones.
    stats.MergeStats(&cloud, MergeType::ADDITIVE);
    EXPECT_EQ(Records::ToJson(stats.PersistentStats()), R"({"m_keys":["a","c","b"],"m_values":[7.0,2.0,1.0]})");
    // REPLACE takes the other set as it is, so c disappears and then reads as 0.
    stats.MergeStats(&cloud, MergeType::REPLACE);
    EXPECT_EQ(Records::ToJson(stats.PersistentStats()), R"({"m_keys":["a","b"],"m_values":[5.0,1.0]})");
    EXPECT_EQ(stats.GetStatPersistent("c"), 0);
}

TEST_F(PlayerRecords, OnboardingHandsOutAGroupsPointsInOrderUntilOneEndsTheSequence) {
    // Init drops stored points that were not registered, as it does with gone. The point whatsNew
    // is not registered here either, yet it is kept.
    m_save.SetStringValue("onboarding", R"({"points":["gone","whatsNew"]})");
    Orvex::OnboardingManager onboarding(m_features);
    using enum Orvex::OnboardingManager::AutoTriggerFlow;
    onboarding.RegisterOnboardingPoint("a", {}, "home", NORMAL);
    onboarding.RegisterOnboardingPoint("quiet", {}, "home", NONE);
    onboarding.RegisterOnboardingPoint("b", {}, "home", TERMINATE);
    onboarding.RegisterOnboardingPoint("c", {}, "home", NORMAL);
    // The second registration is refused and the first stays as it was, so a is still handed out
    // for home below.
    onboarding.RegisterOnboardingPoint("a");
    EXPECT_TRUE(TookError("Trying to register point a more than once!"));
    onboarding.Init();
    EXPECT_EQ(onboarding.GetOnboardingState().Points(), std::vector<std::string>{"whatsNew"});

    EXPECT_EQ(onboarding.GetNextAutotriggeredPoint("home"), std::nullopt) << "No sequence has begun.";
    onboarding.BeginAutoTriggerSequence();
    EXPECT_EQ(onboarding.GetNextAutotriggeredPoint("home"), "a");
    int completed = 0;
    onboarding.OnPointCompleted += {&m_scope, [&](const std::string&) { ++completed; }};
    // With true the point is also written to the save at once. Acknowledging it again neither
    // calls the listeners nor adds a second entry.
    onboarding.AcknowledgePoint("a", true);
    onboarding.AcknowledgePoint("a", true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m_save.GetStringValue("onboarding"), R"({"points":["whatsNew","a"]})");
    // The search goes in order of registration: a is completed and quiet has the flow NONE, so b
    // is next.
    EXPECT_EQ(onboarding.GetNextAutotriggeredPoint("home"), "b");
    EXPECT_EQ(onboarding.GetNextAutotriggeredPoint("home"), std::nullopt) << "b ends the sequence though c waits.";
}

}  // namespace
