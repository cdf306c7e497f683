#include <algorithm>
#include <filesystem>
#include <vector>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/results/UIResults.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "platform/telemetry/AnalyticsService.h"
#include "services/crash/FirebaseCommon.h"

namespace {

class ResultsJourney : public Journey {
protected:
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    static std::string Current() { return Game::State()->CurrentState()->GetId(); }
    /// The results of a run, up and waiting for the tap that goes on.
    void OpenTheResults() {
        Launch();
        WaitForLoad();
        Game::State()->SwitchState("RESULTS");
        WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    }
    /// The results of a run, shared where nothing can show the folder the photo is saved in, with the dialog that
    /// says so.
    void ShareOnADesktopWithNoFolderViewer() {
        OpenTheResults();
        Platform::Links().RecordAsUnopened(true);
        Tap("resultsScreen/share/button");
        WaitFor("dialog/ok");
        Platform::Links().RecordAsUnopened(false);
    }
    /// The results of a run that ended before a large sheet of that colour in front of the whole world, where the
    /// photo is taken, pictured once they have settled.
    Bitmap ResultsOver(Color color, const std::string& shotName) {
        Launch();
        WaitForLoad();
        const Ref<SceneObject> sheet = SceneObject::Create("sheet");
        sheet->SetPosition({Game::Camera()->Position().x, Game::Camera()->Position().y, 0});
        sheet->SetLocalScale(40);
        const Ref<SpriteRenderer> sprite = sheet->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Resources::Require<Sprite>("ui/button_grey"));
        sprite->SetColor(color);
        sprite->SetSortingLayerName("AquariumFront2");
        sprite->SetSortingOrder(1000);
        Game::State()->SwitchState("RESULTS");
        WaitUntil([&] { return CanTap("resultsScreen/continue"); });
        RunFrames(30);
        return Screenshot(shotName);
    }
};

}  // namespace

TEST_F(ResultsJourney, LeavingTheResultsBanksTheRunsShellsOnceAndGoesHome) {
    Launch();
    WaitForLoad();
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const int before = inventory->TotalCoins();
    inventory->AddSessionCurrency(37);
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    EXPECT_EQ(inventory->TotalCoins(), before) << "the shells are banked only when the player leaves";
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    RunFrames(30);
    // Each figure under words that say what it is.
    EXPECT_EQ(TextOf("resultsScreen/stats/best/caption"), "Best score");
    EXPECT_EQ(TextOf("resultsScreen/stats/shells/caption"), "Shells won");
    EXPECT_EQ(TextOf("resultsScreen/stats/shells/value"), "37");
    EXPECT_EQ(TextOf("resultsScreen/haul/text"), "You bring home 37 shells!");
    Screenshot("results/shown");
    Tap("resultsScreen/continue");
    RunFrames(2);
    EXPECT_EQ(Current(), "HOME");
    EXPECT_EQ(inventory->TotalCoins(), before + 37);
    EXPECT_EQ(inventory->SessionCoins(), 0);

    // The forced save has them on disk: a relaunch neither loses them nor banks them again.
    Relaunch();
    WaitForLoad();
    EXPECT_EQ(Game::Inventory()->TotalCoins(), before + 37);
    EXPECT_EQ(Game::Inventory()->SessionCoins(), 0);
}

TEST_F(ResultsJourney, TheResultsSayWhatTheRunBringsHomeInWords) {
    Launch();
    WaitForLoad();
    const struct {
        int shells, gems;
        const char* said;
    } cases[] = {
        {0, 0, "No shells this time. Swim through the glowing ones!"},
        {1, 0, "You bring home a shell!"},
        {12, 0, "You bring home 12 shells!"},
        {3, 1, "You bring home 3 shells! And a gem!"},
        {0, 2, "No shells this time. Swim through the glowing ones! And 2 gems!"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIResults::HaulText(c.shells, c.gems), c.said);
}

// Whatever the run ended among, the score card lies over it in the photo.
TEST_F(ResultsJourney, ThePhotosScoreCardLiesOverWhatTheRunEndedAmong) {
    // Something large and red in front of the whole world, where the photo is taken.
    const Bitmap shot = ResultsOver(Color(1, 0, 0, 1), "results/overTheWorld");
    const Rect film = RectTransform::Of(Find("resultsScreen/photo/frame/film"))->ScreenRect();
    int reds = 0, other = 0;
    for (int y = int(film.y + film.height * 0.3f); y < int(film.y + film.height * 0.7f); ++y) {
        for (int x = int(film.x + film.width * 0.3f); x < int(film.x + film.width * 0.7f); ++x) {
            const Color pixel = shot.Pixel(x, shot.Height() - 1 - y);
            (pixel.r > 0.6f && pixel.g < 0.3f && pixel.b < 0.3f ? reds : other)++;
        }
    }
    // The card's backings let the world through; its frames, fish and words do not.
    EXPECT_GT(other * 10, reds + other) << "the card is in the middle of the photo, not behind the world";
    // On the screen, the world that goes on behind the results stays behind a veil: nothing of it shows at full
    // strength between the words and icons under the photo.
    const Rect stats = RectTransform::Of(Find("resultsScreen/stats"))->ScreenRect();
    int vivid = 0;
    for (int y = int(stats.y); y < int(stats.y + stats.height); ++y) {
        for (int x = int(stats.x); x < int(stats.x + stats.width); ++x) {
            const Color pixel = shot.Pixel(x, shot.Height() - 1 - y);
            if (pixel.r > 0.45f && pixel.g < 0.2f && pixel.b < 0.2f) ++vivid;
        }
    }
    EXPECT_EQ(vivid, 0) << "of the world's red, unveiled around the best score and the shells won";

    // The whole card is in the picture: no edge of its score band or fish ring is cut off by the photo's edge.
    const Ref<Camera> capture = Game::Camera()->ScreenCapture()->ScreenshotCam();
    // Its canvas is off again once the photo is taken, so it is looked for among the hidden too.
    const std::vector<Ref<SceneObject>> cards = Sight::Match("scoreCard");
    ASSERT_EQ(cards.size(), 1u);
    const Ref<SceneObject> card = cards.front();
    for (const char* part : {"backing", "fishBacking", "score"}) {
        for (const Vec3& corner : RectTransform::Of(card->Find(part))->WorldCorners()) {
            const Vec3 seen = capture->WorldToViewportPoint(corner);
            EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
                << part << " corner at " << seen.x << ", " << seen.y << " of the photo";
        }
    }
}

// A wide window's results keep the world veiled where the photo and the words stand, and beyond them, out to the
// window's sides, let it show in its own colours rather than one dim blue from edge to edge.
TEST_F(ResultsJourney, InAWideWindowTheWorldBesideTheResultsKeepsItsColours) {
    Resize(1280, 720);
    const Bitmap shot = ResultsOver(Color(1, 0, 0, 1), "results/wideBeside");
    const Rect stats = RectTransform::Of(Find("resultsScreen/stats"))->ScreenRect();
    const auto redIn = [&](int from, int to) {
        double red = 0;
        int places = 0;
        for (int y = int(stats.y); y < int(stats.y + stats.height); ++y) {
            for (int x = from; x < to; ++x, ++places) red += shot.Pixel(x, shot.Height() - 1 - y).r;
        }
        return places ? red / places : 0.0;
    };
    const int width = shot.Width();
    const double sides = (redIn(0, width / 10) + redIn(width - width / 10, width)) / 2;
    const double middle = redIn(int(stats.x), int(stats.x + stats.width));
    std::printf("wide results: the world's red %.2f at the sides, %.2f between the words\n", sides, middle);
    // Measured with one veil over the whole window: 0.24 at the sides, 0.28 between the words, for the sheet is darker
    // toward the sides.
    EXPECT_GT(sides, middle * 1.4) << "the world beside the results is veiled as deeply as behind the words";
    EXPECT_LT(middle, 0.45) << "the world shows at full strength between the words";
}

// A run that ends on something bright, such as an urchin's glow, still has its score readable in the photo: the digits
// stand on the card's plate, not on the glow.
TEST_F(ResultsJourney, ThePhotosScoreReadsOnItsPlateOverABrightGlow) {
    const Bitmap shot = ResultsOver(Color(1, 1, 0.9f, 1), "results/scoreOverAGlow");

    // Where the score's box lies in the photo, and so on the screen's film.
    const Ref<Camera> capture = Game::Camera()->ScreenCapture()->ScreenshotCam();
    const std::vector<Ref<SceneObject>> cards = Sight::Match("scoreCard");
    ASSERT_EQ(cards.size(), 1u);
    Vec2 low(1, 1), high(0, 0);
    for (const Vec3& corner : RectTransform::Of(cards.front()->Find("score"))->WorldCorners()) {
        const Vec3 seen = capture->WorldToViewportPoint(corner);
        low = glm::min(low, Vec2(seen));
        high = glm::max(high, Vec2(seen));
    }
    const Rect film = RectTransform::Of(Find("resultsScreen/photo/frame/film"))->ScreenRect();
    // The photo leans a few degrees, so only the middle of the box is measured.
    const Vec2 from = Vec2(film.x, film.y) + Vec2(film.width, film.height) * (low + (high - low) * 0.2f);
    const Vec2 to = Vec2(film.x, film.y) + Vec2(film.width, film.height) * (low + (high - low) * 0.8f);
    const auto luminance = [&](int x, int y) {
        const Color pixel = shot.Pixel(x, shot.Height() - 1 - y);
        return 0.3f * pixel.r + 0.6f * pixel.g + 0.1f * pixel.b;
    };
    std::vector<float> box;
    for (int y = int(from.y); y < int(to.y); ++y) {
        for (int x = int(from.x); x < int(to.x); ++x) box.push_back(luminance(x, y));
    }
    ASSERT_GT(box.size(), 100u);
    std::ranges::nth_element(box, box.begin() + long(box.size() / 2));
    // The glow as the photo shows it, above the card.
    float glowSum = 0;
    int glowCount = 0;
    for (int y = int(film.y + film.height * 0.82f); y < int(film.y + film.height * 0.9f); ++y) {
        for (int x = int(film.x + film.width * 0.3f); x < int(film.x + film.width * 0.7f); ++x, ++glowCount)
            glowSum += luminance(x, y);
    }
    const float glowLight = glowSum / float(glowCount);
    // Light digits on a dark plate: most of the score's box is dark, however light the glow behind.
    EXPECT_GT(glowLight, 0.4f) << "the glow shows in the photo";
    EXPECT_LT(box[box.size() / 2], glowLight * 0.5f) << "the score's box, beside the glow around it";
}

TEST_F(ResultsJourney, AChallengeIsCountedToldToAnalyticsAndOpensTheGamesApp) {
    LaunchReturning();
    WaitForLoad();
    WaitUntil([] { return FirebaseCommon::IsReadyToGo(); });
    Game::State()->SwitchState("RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    const float issued = Game::Stats().GetStatPersistent("challengeIssuedScore");
    Game::State()->StateResults()->Screen()->OnClickChallenges();
    EXPECT_EQ(Game::Stats().GetStatPersistent("challengeIssuedScore"), issued + 1);
    ASSERT_FALSE(Platform::Links().Recorded().empty());
    EXPECT_EQ(Platform::Links().Recorded().back(), "games://");
    EXPECT_EQ(std::ranges::count(AnalyticsService::Instance().EventsSent(), "sendChallenge"), 1);
}

// The prompt to go on stands whole in the window, its lip clear of the window's foot, in every shape a player holds.
class ResultsInEachShape : public InEachShape<ResultsJourney> {
protected:
    /// The results of a run in the window's shape, settled after they came in.
    void OpenTheSettledResults() {
        ResizeToShape();
        OpenTheResults();
        RunSeconds(1);
    }
    /// Where that part of the results stands on the screen: whole across the window's width, as it must be.
    Rect BoxWithinTheWindowsWidth(const std::string& path) {
        const Rect box = Sight::ScreenBox(*WaitFor(path));
        EXPECT_GE(box.x, 0.0f) << path;
        EXPECT_LE(box.x + box.width, float(Shape().x)) << path;
        return box;
    }
};
TEST_P(ResultsInEachShape, TheTapToContinuePromptStandsWholeAboveTheWindowsFoot) {
    OpenTheSettledResults();
    const Rect pill = BoxWithinTheWindowsWidth("resultsScreen/tapToContinue/pill");
    const Rect stats = Sight::ScreenBox(*WaitFor("resultsScreen/stats"));
    std::printf("%s: the pill from %.1f to %.1f, the counts from %.1f\n", ShapeName().c_str(), pill.y,
                pill.y + pill.height, stats.y);
    // A hundredth of the height keeps the pill's outline off the edge, where a phone's gesture bar also lies.
    EXPECT_GE(pill.y, Shape().y * 0.01f) << "the pill's foot runs off the window";
    EXPECT_LE(pill.y + pill.height, stats.y) << "the pill reaches the counts";
    Screenshot("results/tapToContinue-" + ShapeName());
}

// A player taps the middle of the results, or their foot, to go on: the share button stands above the photo, out of
// that way, whole in the window and as large as a finger needs.
TEST_P(ResultsInEachShape, TheShareButtonStandsAboveThePhotoOutOfTheWayOn) {
    OpenTheSettledResults();
    const Rect share = BoxWithinTheWindowsWidth("resultsScreen/share/button");
    const Rect photo = Sight::ScreenBox(*WaitFor("resultsScreen/photo/frame"));
    std::printf("%s: the share button from %.1f to %.1f, the photo's top at %.1f\n", ShapeName().c_str(), share.y,
                share.y + share.height, photo.y + photo.height);
    EXPECT_GE(share.y, photo.y + photo.height) << "the share button lies where a player taps to go on";
    EXPECT_LE(share.y + share.height, float(Shape().y)) << "the share button runs off the window's top";
    // The design's least touch, 88 of the 1280 units that the window's height or width holds of the design.
    const float unit = std::min(float(Shape().x) / 720, float(Shape().y) / 1280);
    EXPECT_GE(share.height, 88 * unit - 0.5f);
    EXPECT_GE(share.width, 88 * unit - 0.5f);
    EXPECT_TRUE(CanTap("resultsScreen/share/button"));
    Screenshot("results/share-" + ShapeName());
}
INSTANTIATE_TEST_SUITE_P(Windows, ResultsInEachShape,
                         testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(720, 1280), Vec2Int(960, 540),
                                         Vec2Int(768, 1024)),
                         ShapeTestName);

TEST_F(ResultsJourney, TheBackKeyGoesHomeOnlyOnceTheTapPromptShows) {
    Launch();
    WaitForLoad();
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    // While the photo and the counts arrive, the back key waits like a tap.
    PressBack();
    RunFrames(2);
    EXPECT_EQ(Current(), "RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    PressBack();
    RunFrames(2);
    EXPECT_EQ(Current(), "HOME");
}

// The share button saves the photo in the share folder and shows that folder; a desktop with nothing to show folders
// with says so in words about a folder, with where it is, and the results stay.
TEST_F(ResultsJourney, ASharedPhotoWhoseFolderCannotOpenIsToldAsAFolderWithWhereItIs) {
    ShareOnADesktopWithNoFolderViewer();
    const std::string folder = std::filesystem::absolute(ShareSheet::Folder()).string();
    ASSERT_FALSE(Platform::Links().Recorded().empty());
    EXPECT_EQ(Platform::Links().Recorded().back(), folder);
    EXPECT_EQ(TextOf("dialog/title"), "The folder can't open here");
    const std::string body = WordsOf("dialog/body");
    EXPECT_NE(body.find(folder), std::string::npos) << body;
    EXPECT_EQ(body.find("page"), std::string::npos) << body;
    EXPECT_EQ(body.find("browser to open"), std::string::npos) << body;
    RunSeconds(0.5);
    Screenshot("results/shareFolderUnopened");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    EXPECT_EQ(Current(), "RESULTS");
    EXPECT_TRUE(CanTap("resultsScreen/continue"));
}

// Told where a shared photo was saved, in a profile whose folder's name is long and has no place to break, the dialog
// holds its words with no empty band above OK: its body is as tall as the words it draws.
TEST_F(ResultsJourney, TheDialogOfAFolderThatCannotOpenIsAsTallAsItsWords) {
    UseProfile(ProfileFolder() / "playersownfolderofsaves");
    ShareOnADesktopWithNoFolderViewer();
    RunSeconds(0.5);
    const Ref<SceneObject> body = Find("dialog/body");
    const TextLayout& words = body->GetComponent<Label>()->Layout();
    const float box = RectTransform::Of(body)->Height();
    const float drawn = words.Max().y - words.Min().y;
    std::printf("the body %.1f units tall, its %d lines of words %.1f at size %.1f\n", box, words.LineCount(), drawn,
                words.FontSize());
    EXPECT_NEAR(drawn, box, 0.05f * box) << "the body leaves an empty band above and below its words";
    Screenshot("results/shareFolderLongName");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
}
