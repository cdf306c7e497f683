/*
 * Checks the settings that depend on the device or must outlive a restart: render resolution,
 * hardware tier and the names players give to things. Most tests boot the game, change a setting
 * through its manager, and often reboot to see what was kept. The tier ties these to play: it is
 * measured during loading, but not before the stats show a finished run, and the measured tier is
 * kept for that device. Two plain tests check the resolution sums and the name filter without a
 * game.
 */
#include "engine/Application.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Screen.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/names/CustomName.h"
#include "game/names/CustomNameManager.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/Quality.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "ui/localisation/StringTable.h"

namespace {

class Settings : public Journey {
protected:
    void Boot(const Preferences& prepared = {}) {
        Launch(prepared);
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    // Passes no preferences, so the next launch finds what the last one left behind.
    void Reboot() {
        Quit();
        Boot();
    }
    static Quality& Tier() { return Game::Quality(); }
    static CustomNameManager& Names() { return Game::CustomNameManager(); }
};

struct Resolution {
    Vec2Int native;
    float dpi;
    ResolutionSettingDefines setting;
    Vec2Int expected;
};

}  // namespace

TEST(AutoResolution, DenseScreensRenderAtMostAt326DpiAnd1440WideAndLowNeverUnder480) {
    using enum ResolutionSettingDefines;
    // HIGH scales down to 326 dpi: 1080 * 326 / 400 = 880. LOW comes to half of that, 440, and is
    // raised to 480, giving 480 * 2400 / 1080 = 1066 once the fraction is dropped. At 320 dpi only
    // the width limit applies: 1600 becomes 1440 and 2560 becomes 2304. A dpi of 0 leaves out the
    // density step, and the width limit still holds.
    const Resolution cases[] = {
        {{1080, 2400}, 400, MANUAL_HIGH, {880, 1956}},  {{1080, 2400}, 400, MANUAL_LOW, {480, 1066}},
        {{1600, 2560}, 320, MANUAL_HIGH, {1440, 2304}}, {{1600, 2560}, 326, MANUAL_LOW, {800, 1280}},
        {{720, 1280}, 300, MANUAL_HIGH, {720, 1280}},   {{2000, 3000}, 0, MANUAL_HIGH, {1440, 2160}},
    };
    for (const Resolution& each : cases) {
        SCOPED_TRACE(fmt::format("{} x {} at {}", each.native.x, each.native.y, each.dpi));
        EXPECT_EQ(AutoResolutionHandler::ResolutionFor(each.setting, each.native, each.dpi), each.expected);
    }
}

TEST_F(Settings, TheChosenResolutionIsRenderedAgainAfterARelaunchOnlyOnDenseFullScreens) {
    SetDisplay({.width = 1080, .height = 2400, .dpi = 400, .fullScreen = true});
    Boot();
    EXPECT_EQ(Screen::Width(), 880);
    Game::AutoResolution().SetResolutionOption(ResolutionSettingDefines::MANUAL_LOW);
    EXPECT_EQ(Screen::Width(), 480);
    // This is no choice a player can make: it is refused with an error, and the LOW set before it
    // is what the relaunch finds.
    Game::AutoResolution().SetResolutionOption(ResolutionSettingDefines::TO_BE_DETERMINED);
    EXPECT_TRUE(TookError("AutoRes: invalid resolution setting"));
    Game::Instance()->SaveGame(true);
    Reboot();
    EXPECT_EQ(Screen::Width(), 480);
    // Fewer pixels over the same glass: 400 * 480 / 1080 is about 177.8 dpi.
    EXPECT_NEAR(Game::AutoResolution().GetScaledDpi(), 400 * 480 / 1080.0f, 0.01f);

    SetDisplay({.width = 1080, .height = 2400, .dpi = 163, .fullScreen = true});
    Reboot();
    // The saved LOW setting has no effect on a screen this coarse, which renders at its full 1080.
    EXPECT_FALSE(Game::AutoResolution().IsAutoResAvailable());
    EXPECT_EQ(Screen::Width(), 1080);
}

// A desktop window stands for a phone whose shorter side is 2.6 inches, and is the whole of the game's screen.
TEST_F(Settings, AResizedWindowRendersAtItsSettingForItsNewSize) {
    const auto window = [this](int width, int height) {
        // The density follows from the shorter side, so 1080 x 1920 has 1080 / 2.6 = 415 dpi, and
        // turning the window on its side doesn't change it.
        SetDisplay(
            {.width = width, .height = height, .dpi = float(std::min(width, height)) / 2.6f, .fullScreen = true});
        RunFrames(2);
    };
    struct Case {
        Vec2Int window;
        ResolutionSettingDefines setting;
        Vec2Int rendered;
    };
    using enum ResolutionSettingDefines;
    SetDisplay({.width = 540, .height = 960, .dpi = 540 / 2.6f, .fullScreen = true});
    Boot();
    EXPECT_EQ(Screen::Size(), Vec2(540, 960));
    // At 415 dpi, HIGH gives 1080 * 326 / 415.4 = 847, while 1920 x 1080 would come to 1506 wide
    // and is cut to 1440. The floor of 480 never enlarges: a window 400 wide stays at 400 on LOW.
    for (const Case& c : {Case{{1080, 1920}, MANUAL_HIGH, {847, 1506}}, Case{{1080, 1920}, MANUAL_LOW, {480, 853}},
                          Case{{400, 711}, MANUAL_LOW, {400, 711}}, Case{{720, 1280}, MANUAL_LOW, {480, 853}},
                          Case{{720, 1280}, MANUAL_HIGH, {720, 1280}}, Case{{1920, 1080}, MANUAL_HIGH, {1440, 810}}}) {
        SCOPED_TRACE(fmt::format("{} x {}", c.window.x, c.window.y));
        // Chosen before the window changes, so the size checked below must come from the resize
        // itself.
        Game::AutoResolution().SetResolutionOption(c.setting);
        window(c.window.x, c.window.y);
        EXPECT_EQ(Screen::Size(), Vec2(c.rendered));
        EXPECT_NEAR(Game::AutoResolution().CurrentScale(), float(c.rendered.x) / float(c.window.x), 1e-4f);
    }
}

TEST_F(Settings, TheTierIsTestedOnlyAfterARunAndNotAgainOnTheSameDevice) {
    Boot();
    EXPECT_EQ(Tier().GetHardwareTier(), HardwareTiers::UNDETERMINED);
    EXPECT_FALSE(Tier().NeedsQualityTest());
    // Stands in for a finished run, which has to come before a test.
    Game::Stats().SetStat("luckySessions", 1, true);
    EXPECT_TRUE(Tier().NeedsQualityTest());
    Tier().SetDynamicHardwareTier(HardwareTiers::NORMAL, true);
    // TOTAL is no tier to run at; after the reboot NORMAL is still in force, so this call changed
    // nothing.
    Tier().SetDynamicHardwareTier(HardwareTiers::TOTAL, true);
    Game::Instance()->SaveGame(true);
    Reboot();
    EXPECT_EQ(Tier().GetHardwareTier(), HardwareTiers::NORMAL);
    EXPECT_FALSE(Tier().NeedsQualityTest());
    EXPECT_EQ(Tier().GetFluidSimResolution(), 64);
    EXPECT_TRUE(Tier().ShouldUseFluidVelocity() && Tier().ShouldEnableBackground());
    // A retest asked for in the options.
    Tier().SetDynamicHardwareTier(HardwareTiers::UNDETERMINED, true);
    EXPECT_TRUE(Tier().NeedsQualityTest());
}

TEST_F(Settings, ALegacyTierIsAdoptedOnceAndItsKeyRemoved) {
    // A first start counts as an update, which asks for a new test; the second is of the same version.
    Boot();
    Quit();
    // The old value 4 becomes HIGH and its key goes, so it can't override a later tier; the
    // compute key is read but stays.
    Boot({{"DYNAMIC_HARDWARE_TIER", 4}, {"CAN_COMPUTE_TO_32", 1}});
    EXPECT_EQ(Tier().GetHardwareTier(), HardwareTiers::HIGH);
    EXPECT_EQ(Tier().GetFluidSimResolution(), 96);
    EXPECT_TRUE(Tier().CanComputeWriteTo32Texture());
    EXPECT_FALSE(Game::Save().HasKey("DYNAMIC_HARDWARE_TIER"));
    EXPECT_TRUE(Game::Save().HasKey("CAN_COMPUTE_TO_32"));
}

TEST_F(Settings, ANameIsCleanedKeptPerThingAndBlankOrDefaultNamesDoNotStick) {
    Boot();
    // Zero-width and no-break spaces count as blanks at the ends, along with ordinary spaces and
    // line breaks.
    EXPECT_EQ(CustomNameManager::CleanString(" \u200BBubbles\r\n\u00A0 "), "Bubbles");
    Names().SetCurrentKey("FISH/koiBlue");
    Names().SetCustomSetName("  Bubbles ");
    Names().SetCustomSetName("Sir Bubbles");
    Names().SetCurrentKey("FISH/koiRed");
    Names().SetCustomSetName("Rouge");
    // A blank name takes "Rouge" away again, so koiRed has no entry after the reboot.
    Names().SetCustomSetName(" \n\u200B ");
    Names().SetCurrentKey("FISH/koiBlue");
    // The default name is ignored rather than stored: "Sir Bubbles" survives it.
    Names().SetCustomSetName(StringTable::Localise("FISH/koiBlue"));
    Reboot();
    ASSERT_EQ(Names().GetCustomNames().m_savedNames.size(), 1u);
    EXPECT_EQ(Names().GetCustomSetNameIfExists("FISH/koiBlue"), "Sir Bubbles");
    // Without a custom name, the key itself comes back.
    EXPECT_EQ(Names().GetCustomSetNameIfExists("FISH/koiRed"), "FISH/koiRed");
    EXPECT_EQ(Names().GetCustomSetNameIfExists(""), "");
}

TEST_F(Settings, ACloudRecordAddsItsNamesOrReplacesThemAll) {
    Boot();
    Names().SetCurrentKey("SETS/koi");
    Names().SetCustomSetName("Koi pond");
    Names().SetCurrentKey("SETS/pipes");
    Names().SetCustomSetName("Tubes");
    CustomNameSaves cloud;
    cloud.m_savedNames = {{"SETS/koi", ""}, {"SETS/rocks", "Pebbles"}};
    // Adding merges key by key: pipes, which the cloud lacks, stays, rocks is new, and the cloud's
    // entry for koi removes the local name.
    Names().MergeStateFromCloud(&cloud, MergeType::ADDITIVE);
    EXPECT_EQ(Names().GetCustomNames().m_savedNames,
              (std::vector<CustomNameEntry>{{"SETS/pipes", "Tubes"}, {"SETS/rocks", "Pebbles"}}));
    // A missing record must be tolerated too; the checks below see the replacement after it.
    Names().MergeStateFromCloud(nullptr, MergeType::REPLACE);
    cloud.m_savedNames = {{"SETS/koi", "Carp"}};
    Names().MergeStateFromCloud(&cloud, MergeType::REPLACE);
    EXPECT_EQ(Names().GetCustomSetNameIfExists("SETS/koi"), "Carp");
    // Replacing drops the names the record lacks, so pipes falls back to its key.
    EXPECT_EQ(Names().GetCustomSetNameIfExists("SETS/pipes"), "SETS/pipes");
}

TEST_F(Settings, AfterARunTheLoadMeasuresTheDeviceAndKeepsTheHighestTierThatHoldsTheFrameRate) {
    // Keys and values pair up by position: luckySessions is 1 and sessionsTotal 3. The run is thus
    // on record before loading starts, and this very load takes the measurement.
    Boot({{"stats", R"({"m_keys": ["luckySessions", "sessionsTotal"], "m_values": [1, 3]})"}});
    ASSERT_TRUE(ComputeShader::IsSupported());
    // A journey's frames take 1/60 s, inside the pass mark at every tier.
    EXPECT_EQ(Tier().GetHardwareTier(), HardwareTiers::HIGH);
    EXPECT_EQ(Tier().State().currentDeviceModel, Platform::Device().Model());
    EXPECT_EQ(Application::TargetFrameRate(), 61);
    Reboot();
    EXPECT_FALSE(Tier().NeedsQualityTest());
}

TEST(CustomName, TypingKeepsLettersOfAnyScriptDigitsAndSpacesOnly) {
    const std::pair<const char*, const char*> typed[] = {
        {"Sir Bubbles!", "Sir Bubbles"}, {"Zoë  #2", "Zoë  2"}, {"金魚★", "金魚"}, {"Рыбка-1", "Рыбка1"}, {":-)", ""}};
    // Characters are dropped one by one and nothing is closed up: "Zoë  #2" loses its # but keeps
    // both spaces.
    for (const auto& [input, kept] : typed) EXPECT_EQ(CustomName::Filter(input), kept) << input;
}

// A device too slow for the lowest tier is told so as soon as that tier's frames have taken longer than all of them
// may, rather than made to wait out the rest of them: the first start after a run, while the loading screen says it
// fills the water, is seconds shorter, and the tier the same.
TEST_F(Settings, OnASlowDeviceTheLoadStopsMeasuringOnceTheLowestTierHasMissedThePassMark) {
    SetFrameSeconds(1.0 / 20);
    Launch({{"stats", R"({"m_keys": ["luckySessions", "sessionsTotal"], "m_values": [1, 3]})"}});
    ASSERT_TRUE(ComputeShader::IsSupported());
    int frames = 0;
    // Waits by hand instead of through Boot in order to count the frames; the limit of 2000 ends a
    // load that never finishes.
    while (!(Game::Instance() && Game::Instance()->IsInited()) && frames < 2000) {
        RunFrames();
        ++frames;
    }
    std::printf("loaded after %d frames of 1/20 s\n", frames);
    EXPECT_EQ(Tier().GetHardwareTier(), HardwareTiers::LOWEST);
    // A second of warming up and the 41 frames that take the lowest tier past its pass mark, not 120.
    EXPECT_LT(frames, 120);
}
