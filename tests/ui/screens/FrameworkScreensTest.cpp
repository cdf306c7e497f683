/*
 * Picks a splash film to suit the screen, plays it through to the next scene, and builds the
 * address of the support page. The choice of clip and the address are plain functions, tested
 * without an engine. The splash tests spawn a real splash over a Platform with a throwaway
 * profile, because the record of a first launch is kept in the preferences and decides whether a
 * tap may end the film.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/Platform.h"
#include "platform/encoding/Base64.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTest.h"
#include "ui/screens/UIArcadeSplash.h"
#include "ui/screens/UiOptions.h"

namespace {

using Size = UIArcadeSplash::ClipSize;

TEST(UIArcadeSplashChoice, TheNearestShapeWinsAndThenTheNearestSize) {
    struct Case {
        std::vector<Size> clips;
        Size screen;
        std::optional<size_t> chosen;
    };
    const std::vector<Case> cases{
        // Shapes 56 and 45 against the screen's 46.
        {{{1080, 1920}, {1080, 2400}}, {1080, 2340}, 1},
        // One shape: the nearer in pixels.
        {{{540, 960}, {1080, 1920}, {720, 1280}}, {1000, 1778}, 1},
        // A tie goes to the earlier clip, of shape and of size.
        {{{720, 1280}, {720, 1280}}, {720, 1280}, 0},
        {{}, {720, 1280}, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(UIArcadeSplash::ChooseClip(test.clips, test.screen), test.chosen)
            << test.screen.width << "x" << test.screen.height;
    }
}

class UIArcadeSplashTest : public EngineTest {
protected:
    // The splash names this template as its main scene, so it has to exist before the film ends.
    UIArcadeSplashTest() { AddTemplate("afterSplash", "{}"); }
    ~UIArcadeSplashTest() override {
        // Members are destroyed only after this body, so the platform is closed by hand before its
        // directory goes.
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    static Ref<UIArcadeSplash> SpawnSplash(const std::string& clips = R"(["starSwim"])") {
        return Spawn(R"({"children": {"film": {"RawImage": {}}},
                         "VideoPlayer": {},
                         "UIArcadeSplash": {"clips": )" +
                     clips + R"(, "videoPlayer": ".", "rawImage": "film",
                                            "mainScene": "afterSplash"}})")
            ->GetComponent<UIArcadeSplash>();
    }

    // Declared before m_platform, whose initializer reads it. The process id keeps test runs side
    // by side out of each other's profiles.
    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-splash-" + std::to_string(getpid());
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
};

TEST_F(UIArcadeSplashTest, TheFirstLaunchPlaysTheWholeFilmAndALaterOneMayTapItAway) {
    Ref<UIArcadeSplash> splash = SpawnSplash();
    RunSeconds(1);
    splash->OnTapScreen();
    RunSeconds(1);
    EXPECT_NE(Scene::Name(), "afterSplash") << "the first film cannot be skipped";
    RunSeconds(6);
    EXPECT_EQ(Scene::Name(), "afterSplash");
    EXPECT_EQ(Platform::Preferences().GetInt(UIArcadeSplash::ARCADE_FIRST_LOAD_KEY), 1);

    // A scene in between makes the last check mean something: without it the name would still be
    // afterSplash from the first film, whether or not the tap worked.
    AddTemplate("empty", "{}");
    Scene::Load("empty");
    RunFrames(2);
    splash = SpawnSplash();
    RunSeconds(1);
    splash->OnTapScreen();
    RunFrames(2);
    EXPECT_EQ(Scene::Name(), "afterSplash");
}

TEST_F(UIArcadeSplashTest, WithoutAFilmItSaysSoAndGoesOn) {
    SpawnSplash("[]");
    RunFrames(2);
    EXPECT_TRUE(TookError("no valid videos found"));
    EXPECT_EQ(Scene::Name(), "afterSplash");
}

TEST(UiOptionsSupport, TheSupportPageGetsTheRecordInBase64) {
    const std::string address = UiOptions::SupportAddress("https://help.example.com/pelluna", R"({"a":"é"})");
    EXPECT_EQ(address, "https://help.example.com/pelluna?user_info=" + Base64::Encode(R"({"a":"é"})"));
    // The first '=' is the parameter's own. The record is 10 bytes, so its Base64 ends in padding,
    // and a search from the back would find that instead.
    EXPECT_EQ(Base64::Decode(address.substr(address.find('=') + 1)), R"({"a":"é"})");
}

}  // namespace
