/*
 * Checks how the FeatureManager starts features and passes events between them. Start-up runs as a
 * sequence on the Scheduler, and the test steps it frame by frame while the features record their
 * Init calls in a shared list. The event tests append to a string instead, so that both the order
 * and the number of calls show. An exception is handled differently in the two: start-up logs it
 * and goes on, whereas a broadcast hands it to its caller.
 */
#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "support/EngineTest.h"

namespace {

// Shared by the features below, since the manager creates them from their types and the test holds
// no instance. It has to be cleared before use.
std::vector<std::string> s_inited;

struct Failing : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return true; }
    void Init() override {
        // Recorded before the throw, so that the attempt shows in the list.
        s_inited.push_back("failing");
        throw std::runtime_error("no kelp");
    }
};

struct Working : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return true; }
    void Init() override { s_inited.push_back("working"); }
};

// Its settings do not load, so the manager drops it before Init, and "absent" must not turn up in
// the list.
struct Absent : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return false; }
    void Init() override { s_inited.push_back("absent"); }
};

using FeatureStartUp = EngineTest;

TEST_F(FeatureStartUp, FeaturesStartOneAFrameAndOneThatThrowsStopsNoOther) {
    s_inited.clear();
    FeatureManager features;
    // The first step runs inside this call: settings are loaded and Absent is dropped before any
    // frame. Then failing starts in frame 1, working in frame 2, and the sequence ends in frame 3.
    // The dropped feature uses up no frame.
    const SequenceHandle init = Scheduler::Run(
        features.Init({&m_scope, [] { return true; }},
                      {FeatureType::Of<Failing>(), FeatureType::Of<Absent>(), FeatureType::Of<Working>()}));
    EXPECT_TRUE(s_inited.empty()) << "Init waits a frame after activation.";
    EXPECT_FALSE(features.HasFeature<Absent>());
    EXPECT_TRUE(TookError("Failed to load settings for (anonymous namespace)::Absent"));
    RunFrames(1);
    EXPECT_EQ(s_inited, std::vector<std::string>{"failing"});
    EXPECT_TRUE(TookError("Failing: no kelp"));
    RunFrames(1);
    EXPECT_EQ(s_inited, (std::vector<std::string>{"failing", "working"}));
    EXPECT_TRUE(init.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(init.IsRunning());
    EXPECT_TRUE(features.HasFeature<Failing>() && features.HasFeature<Working>());
}

}  // namespace

namespace {

using EventBus = EngineTest;

TEST_F(EventBus, ABroadcastReachesThoseWhoListenedWhenItBeganAndAStickyEventReplaysOnce) {
    FeatureManager features;
    std::string heard;
    // Kept in variables because stopping needs the same callback that was registered.
    const GameFeatureEventCallback late{&m_scope, [&] { heard += "late "; }};
    const GameFeatureEventCallback second{&m_scope,
                                          [&](const BoolEventArgs& args) { heard += args.value ? "b " : "!b "; }};
    features.ListenForGameFeatureEvent("splash", {&m_scope, [&] {
                                                      heard += "a ";
                                                      // The list of listeners changes in the middle of the
                                                      // broadcast that walks it. The broadcast must work
                                                      // from those present at its start.
                                                      features.ListenForGameFeatureEvent("splash", late);
                                                      features.StopListeningForGameFeatureEvent("splash", second);
                                                  }});
    features.ListenForGameFeatureEvent("splash", second);
    features.ListenForEventOneShot("splash", {&m_scope, [&] { heard += "once "; }});
    features.BroadcastGameFeatureEvent("splash", this, true);
    EXPECT_EQ(heard, "a b once ") << "Added during it, not called; removed during it, still called.";
    heard.clear();
    features.BroadcastGameFeatureEvent("splash", this, StringEventArgs("no bool"));
    EXPECT_EQ(heard, "a late ") << "A listener of other arguments is passed over.";

    heard.clear();
    features.BroadcastGameFeatureEvent("loaded", this);
    // Makes the event sticky after it was sent to nobody. The one-shot listener added next is
    // called at once, and the broadcast after it must not call it again.
    features.ImmediatelyNotifyListeners("loaded");
    features.ListenForEventOneShot("loaded", {&m_scope, [&] { heard += "replayed "; }});
    features.BroadcastGameFeatureEvent("loaded", this);
    EXPECT_EQ(heard, "replayed ") << "A one-shot listener called by the replay is not left listening.";

    features.ListenForGameFeatureEvent("boom", {&m_scope, [] { throw std::runtime_error("kelp"); }});
    features.ListenForGameFeatureEvent("boom", {&m_scope, [&] { heard += "after"; }});
    // The exception ends the broadcast, so the listener registered after the throwing one is not
    // called and the string stays as it was.
    EXPECT_THROW(features.BroadcastGameFeatureEvent("boom", this), std::runtime_error);
    EXPECT_EQ(heard, "replayed ");
}

}  // namespace
