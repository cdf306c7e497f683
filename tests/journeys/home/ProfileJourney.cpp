#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "aquarium/collection/UICollectionPanel.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Bitmap.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "level/profile/UIProfilePanel.h"
#include "minigames/achievements/AchievementManager.h"
#include "platform/device/ShareSheet.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/fluid/Fluid.h"

namespace {

using HomeState = GameStateHome::HomeState;

class ProfileJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<UIProfilePanel> Profile() { return Home()->UiHome()->CollectionPanel()->ProfilePanel(); }
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot() {
        // Two zones bring the leagues: this player has met them, and its sign-up waits for a later try.
        LaunchReturning(
            {{"ONBOARDING",
              R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "profileScreen", "leagues"]})"},
             {"weeklyLeague", R"({"m_autoRegRetryTime": 4000000000000000})"}});
        WaitUntil(AtHome, 60);
    }
    void OpenProfile() {
        Home()->UIToProfile();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::PROFILE && !Home()->IsInTransition(); });
        RunSeconds(1);
    }
    /// A photo on disc, as a run would have taken it: a warm gradient.
    static void Photograph(const std::string& zoneId) {
        Bitmap picture(96, 128);
        std::span<uint8_t> bytes = picture.Bytes();
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 96; ++x) {
                uint8_t* p = &bytes[static_cast<size_t>(y * 96 + x) * 4];
                p[0] = static_cast<uint8_t>(60 + y), p[1] = static_cast<uint8_t>(40 + x), p[2] = 160, p[3] = 255;
            }
        }
        ASSERT_TRUE(picture.SavePng(Game::GameFileManager().GetPathZoneShot(zoneId)));
    }
};

}  // namespace

TEST_F(ProfileJourney, TheAlbumShowsAZonesPhotoAfterARelaunchAndDeletesIt) {
    Boot();
    for (const char* zone : {"zoneReef", "zoneTrench"}) Game::Inventory()->AwardItem(zone, 1);
    Photograph("zoneReef");
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitUntil(AtHome, 60);
    OpenProfile();

    const int zones =
        static_cast<int>(Game::Inventory()->GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE).size());
    EXPECT_EQ(static_cast<int>(Profile()->Dots().size()), zones) << "a dot for every zone of the catalogue";
    ASSERT_GE(Profile()->Photos().size(), 2u) << "a page for each zone owned";
    EXPECT_EQ(Profile()->CurrentPage(), 0);
    const Ref<UIScreenShotFrame> reef = Profile()->Photos().front();
    ASSERT_EQ(reef->Item()->ItemId, "zoneReef");
    EXPECT_TRUE(reef->HasImage()) << "the photo is read back from disc";
    EXPECT_TRUE(Profile()->DeleteButton()->Owner()->ActiveSelf());
    RunSeconds(0.5);
    // The page's name strip is inside the album's window, so the zone's number and name can be read.
    const std::optional<Rect> album = InterfaceSight::ScreenBox(*Find("profilePage/album"));
    const std::optional<Rect> strip = InterfaceSight::ScreenBox(*reef->Owner()->FindDescendant("strip"));
    ASSERT_TRUE(album && strip);
    // Each page is tilted by up to 5 degrees like a snapshot, which lifts one end of the strip and lowers the other.
    const float tiltReach = strip->width / 2 * std::sin(5.0f * std::numbers::pi_v<float> / 180);
    EXPECT_GE(strip->y, album->y - 2 - tiltReach);
    EXPECT_LE(strip->y + strip->height, album->y + album->height + 2 + tiltReach);
    EXPECT_EQ(InterfaceSight::TextIn(*reef->Owner()->FindDescendant("number")), "1");
    Screenshot("profile/album");

    // Shared, it leaves the photo and its greeting where the player's other apps find them.
    Tap("profilePage/share");
    std::vector<std::filesystem::path> shared;
    for (const auto& entry : std::filesystem::directory_iterator(ShareSheet::Folder())) shared.push_back(entry.path());
    ASSERT_EQ(shared.size(), 2u);
    const auto text = std::ranges::find_if(shared, [](const auto& file) { return file.extension() != ".png"; });
    ASSERT_NE(text, shared.end());
    std::stringstream greeting;
    greeting << std::ifstream(*text).rdbuf();
    EXPECT_NE(greeting.str().find("Greetings from " + reef->GetZoneName()), std::string::npos) << greeting.str();

    const Ref<AchievementManager> achievements = Game::Achievements();
    const int deleted = achievements->GetAchievementInstance("deletePhoto")->GetProgress();
    Tap(Profile()->DeleteButton()->Owner());
    WaitFor("dialog");
    RunSeconds(0.6);
    Screenshot("profile/deleteQuestion");
    Tap("dialog/panel/buttons/ok");
    RunSeconds(1);
    EXPECT_FALSE(reef->HasImage());
    EXPECT_FALSE(Game::GameFileManager().HasZoneSceenshot("zoneReef"));
    EXPECT_FALSE(Profile()->DeleteButton()->Owner()->ActiveSelf()) << "nothing left to delete";
    EXPECT_EQ(achievements->GetAchievementInstance("deletePhoto")->GetProgress(), deleted + 1);
    Screenshot("profile/deleted");
}

// The three figures read as one table: captions down one edge, numbers down the other, and the best score's share
// button at the end of its own row, clear of the numbers.
TEST_F(ProfileJourney, TheStatsLineUpAsATableWithTheBestScoresShareAtTheEndOfItsRow) {
    LaunchReturning(
        {{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "profileScreen"]})"},
         {"stats", R"({"m_keys": ["sessionsTotal", "best", "bestCombo", "bestComboMultiplier"],
                                   "m_values": [3, 123456, 850, 5]})"}});
    WaitUntil(AtHome, 60);
    Bitmap photo(32, 32);
    ASSERT_TRUE(photo.SavePng(Game::GameFileManager().GetPathRoot("bestScoreScreenshot")));
    OpenProfile();

    const auto box = [](const std::string& path) {
        const std::optional<Rect> found = InterfaceSight::ScreenBox(*Find("profilePage/stats/" + path));
        EXPECT_TRUE(found) << path;
        return found.value_or(Rect{});
    };
    for (const char* row : {"decos", "best", "combo"}) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(box(std::string(row) + "/caption").x, box("decos/caption").x, 0.5f);
        EXPECT_NEAR(box(std::string(row) + "/value").x + box(std::string(row) + "/value").width,
                    box("decos/value").x + box("decos/value").width, 0.5f);
        EXPECT_NEAR(box(std::string(row) + "/icon").x, box("decos/icon").x, 0.5f);
    }
    EXPECT_GT(box("decos/caption").y, box("best/caption").y) << "one row under another";
    EXPECT_GT(box("best/caption").y, box("combo/caption").y);
    EXPECT_EQ(InterfaceSight::TextIn(*Find("profilePage/stats/best/value")), "123456");
    EXPECT_EQ(InterfaceSight::TextIn(*Find("profilePage/stats/combo/multiplier")), "5x");
    // The aquarium's growth: its level in the badge, and the fish counted toward the next.
    EXPECT_EQ(InterfaceSight::TextIn(*Find("profilePage/stats/aquarium/level/number")), "1");
    EXPECT_NE(InterfaceSight::TextIn(*Find("profilePage/stats/aquarium/count")).find("fish"), std::string::npos);

    const std::optional<Rect> share = InterfaceSight::ScreenBox(*WaitFor("profilePage/shareBest"));
    ASSERT_TRUE(share);
    const Rect best = box("best/value");
    EXPECT_GE(share->x, best.x + best.width) << "right of the number";
    EXPECT_NEAR(share->y + share->height / 2, best.y + best.height / 2, 2) << "on its row";
    for (const std::string& spilling : InterfaceSight::SpillingLabels()) ADD_FAILURE() << spilling;
    Screenshot("profile/stats");
}

TEST_F(ProfileJourney, TheWaterHoldsStillBehindTheFullScreenProfile) {
    Boot();
    const int before = Game::Fluid()->FrameCount();
    RunFrames(5);
    EXPECT_EQ(Game::Fluid()->FrameCount(), before + 5) << "it flows at home";
    OpenProfile();
    const int behind = Game::Fluid()->FrameCount();
    RunFrames(5);
    EXPECT_EQ(Game::Fluid()->FrameCount(), behind);
}

namespace {

using AlbumPageJourney = InEachShape<ProfileJourney>;

}  // namespace

// Opened from the collection as a player opens it, the album comes down to the collection's tabs and back button at
// the foot of the screen, with its photo, its dots and its buttons above them and no empty band below, in a window of
// any shape; the back button takes the player home.
TEST_P(AlbumPageJourney, ReachesDownToTheTabsAtTheFootOfTheScreen) {
    BootInShape();
    for (const char* zone : {"zoneReef", "zoneTrench"}) Game::Inventory()->AwardItem(zone, 1);
    Photograph("zoneReef");
    Tap("homeScreen/collection");
    Tap("collectionPanel/tabs/profile");
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::PROFILE && !Home()->IsInTransition(); });
    RunSeconds(1);
    Screenshot("profile/albumPage" + ShapeName());
    ExpectThePageReachesTheTabsAtTheFoot("profilePage");
    const Rect tabs = RectTransform::Of(Find("collectionPanel/tabs"))->ScreenRect();
    for (const char* part : {"album", "dots", "share", "delete"}) {
        const Ref<SceneObject> shown = Find(std::string("profilePage/") + part);
        ASSERT_TRUE(shown) << part;
        EXPECT_GT(RectTransform::Of(shown)->ScreenRect().y, tabs.y + tabs.height) << part << " above the tabs";
    }
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
}

INSTANTIATE_TEST_SUITE_P(Windows, AlbumPageJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720)), ShapeTestName);
