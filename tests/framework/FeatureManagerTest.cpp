#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "support/EngineTest.h"

namespace {

std::vector<std::string> s_inited;

struct Failing : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return true; }
    void Init() override {
        s_inited.push_back("failing");
        throw std::runtime_error("no kelp");
    }
};

struct Working : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return true; }
    void Init() override { s_inited.push_back("working"); }
};

struct Absent : GameFeature {
    using GameFeature::GameFeature;
    bool LoadSettings() override { return false; }
    void Init() override { s_inited.push_back("absent"); }
};

using FeatureStartUp = EngineTest;

TEST_F(FeatureStartUp, FeaturesStartOneAFrameAndOneThatThrowsStopsNoOther) {
    s_inited.clear();
    FeatureManager features;
    const SequenceHandle init = Scheduler::Run(features.Init(
        {&m_scope, [] { return true; }},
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
