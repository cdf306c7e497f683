/*
 * Tests the choice of variation and pitch in a SoundConfig, the counting of its loads, and the
 * lookup tables of a SoundManagerConfig. Most variation and loading tests start from
 * WithVariations, which hands over a config whose clips are already loaded once.
 */
#include "ui/audio/SoundConfig.h"

#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"
#include "ui/audio/SoundManagerConfig.h"

namespace {

using SoundConfigTest = EngineTest;

// The count may be 4 at most, the number of cues listed. The load made here counts, so a test
// needs one unload more than the loads it makes itself.
SoundConfig WithVariations(int count) {
    SoundConfig config("pop", 7);
    const std::vector<std::string> cues{"ding", "popSmall", "uiWhoosh", "magicPop"};
    config.SetResourcePaths({cues.begin(), cues.begin() + count});
    config.LoadClips();
    return config;
}

TEST_F(SoundConfigTest, AVariationNeverRepeatsAcrossTheJoinOfTwoCycles) {
    for (const int count : {2, 3, 4}) {
        SoundConfig config = WithVariations(count);
        ASSERT_EQ(config.VariantCount(), count);
        std::vector<int> heard;
        heard.reserve(size_t(count) * 200);
        for (int i = 0; i < count * 200; ++i) heard.push_back(config.GetNextVariation());
        // Sorting the draws of one cycle must give 0 to count - 1: with three variations 2, 0, 1
        // becomes 0, 1, 2.
        for (size_t cycle = 0; cycle < heard.size(); cycle += size_t(count)) {
            std::vector<int> one(heard.begin() + long(cycle), heard.begin() + long(cycle) + count);
            std::ranges::sort(one);
            for (int i = 0; i < count; ++i) EXPECT_EQ(one[size_t(i)], i) << "each cycle plays every variation once";
        }
        // Covers the joins as well as the cycles; with two variations it leaves only strict
        // alternation.
        for (size_t i = 1; i < heard.size(); ++i) ASSERT_NE(heard[i], heard[i - 1]) << count << " variations, at " << i;
    }
}

TEST_F(SoundConfigTest, ClipsStayLoadedUntilTheLastUnloadAndExtraUnloadsResetTheCount) {
    SoundConfig config = WithVariations(2);
    config.LoadClips();
    config.UnloadClips();
    EXPECT_EQ(config.VariantCount(), 2);
    config.UnloadClips();
    // The count goes 2, 1, 0 and stays at 0. If it fell to -1, the load below would bring it to 0
    // instead of 1.
    config.UnloadClips();
    EXPECT_EQ(config.VariantCount(), 0);
    EXPECT_EQ(config.LoadCallCount(), 0);
    EXPECT_FALSE(config.GetNextClip());
    config.LoadClips();
    EXPECT_EQ(config.LoadCallCount(), 1);
    EXPECT_TRUE(config.GetNextClip());
}

TEST_F(SoundConfigTest, AMissingClipIsLoggedAndSkipped) {
    SoundConfig config("pops", 1);
    config.SetResourcePaths({"ding", "noSuchSound", "popSmall"});
    config.LoadClips();
    EXPECT_TRUE(TookError("SoundConfig pops failed to load resource noSuchSound"));
    EXPECT_EQ(config.VariantCount(), 2);
}

TEST_F(SoundConfigTest, PitchStaysInItsRange) {
    SoundConfig config;
    // A range with equal ends must give exactly that value.
    config.pitchVariation = {0.9f, 0.9f};
    EXPECT_EQ(config.GetPitchInRange(), 0.9f);
    config.pitchVariation = {0.8f, 1.2f};
    for (int i = 0; i < 100; ++i) {
        const float pitch = config.GetPitchInRange();
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
}

TEST_F(SoundConfigTest, ABankFindsSoundsAndMusicByIdAndName) {
    SoundManagerConfig bank;
    ASSERT_EQ(bank.Buses().size(), 2u);
    EXPECT_EQ(bank.Buses()[0].name, "SFX");
    EXPECT_EQ(bank.Buses()[1].priority, BusPriority::Music);
    bank.SoundConfigs().emplace_back("pop", 1);
    bank.MusicConfigs().emplace_back("theme", 2);
    // The tables by id and by name each cover both lists: id 2 is found although it was added as
    // music.
    EXPECT_EQ(bank.SoundConfigsByCueId().at(2)->Name(), "theme");
    EXPECT_EQ(bank.SoundConfigsByName().at("pop")->CueId(), 1);
}

}  // namespace
