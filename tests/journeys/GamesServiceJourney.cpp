#include <algorithm>

#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "economy/shop/UIShop.h"
#include "economy/shop/UIShopItem.h"
#include "engine/canvas/RectTransform.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionManager.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/games/AccessCode.h"
#include "platform/games/LocalGamesService.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/gameservices/GameServicesSettings.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/buttons/UIButtonSocial.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/Fish.h"

namespace {

constexpr const char* RETURNING_PLAYER = R"({"m_keys": ["sessionsTotal", "best"], "m_values": [3, 4200]})";

class GamesServiceJourney : public Journey {
protected:
    static GameServicesFeature& Games() { return *Game::GetFeature<GameServicesFeature>(); }

    void LaunchHome() {
        Launch({{"stats", RETURNING_PLAYER}});
        WaitUntil([] { return Game::State() && Game::State()->CurrentStateID() == "HOME"; });
        RunSeconds(1);
    }

    /// As the player does on the games service's own sign-in.
    void SignIn() {
        Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
        if (!Games().IsLoggedIn()) {
            Games().InitPlatform();
            Games().Authenticate();
        }
        WaitUntil([] { return Games().IsLoggedIn(); });
    }
};

}  // namespace

TEST_F(GamesServiceJourney, TheBestRunReachesTheBoardThatTheLeaderboardsScreenShows) {
    LaunchHome();
    {
        // Another player of this machine got there first.
        LocalGamesService rival(Platform::Games().Folder(), "oskar");
        bool done = false;
        rival.Authenticate(
            [&](bool, std::string) { rival.ReportScore(9000, "scorenormal", [&](bool) { done = true; }); });
        WaitUntil([&] { return done; });
    }
    SignIn();
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.5);
    // What the home sends each time it is entered, here once the player is signed in.
    Game::State()->StateHome()->SubmitEntryScores();
    RunSeconds(1);
    WaitUntil([] { return Platform::Games().BoardNow("scorenormal").size() == 2; });
    EXPECT_EQ(Platform::Games().BoardNow("scorenormal")[1].value, 4200);

    Tap("options");
    WaitFor("games");
    RunSeconds(0.6);
    // The games service's own button, in the game's words.
    EXPECT_EQ(TextOf("games/label"), StringTable::Localise(UIButtonSocial::m_googleText));
    EXPECT_EQ(TextOf("games/label"), "Leaderboards");
    Screenshot("gamesService/options");
    Tap("games");
    WaitFor("uiGamesService/rows");
    RunSeconds(0.6);
    Screenshot("gamesService/leaderboards");
    EXPECT_NE(TextOf("uiGamesService/rows").find("Best runs"), std::string::npos);
}

// A fish bought in the shop counts on the board of most fish at once: the shop opens over the home, which is not
// entered again until the next run.
TEST_F(GamesServiceJourney, AFishBoughtInTheShopCountsOnTheMostFishBoardAtOnce) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions"], "m_values": [3, 2]})"},
            {"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
    WaitUntil(AtHome, 60);
    SignIn();
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.5);
    Game::State()->StateHome()->SubmitEntryScores();
    const auto board = [] {
        const auto scores = Platform::Games().BoardNow("totalfish");
        return scores.empty() ? int64_t(-1) : scores.front().value;
    };
    WaitUntil([&] { return board() == 1; });
    Game::Inventory()->PremiumWon(100);

    // Today's rare special is a crab.
    using Slot = OfferManager::StoreSpecials::SpecialSlotType;
    Tap("homeScreen/shop");
    WaitUntil([] { return Game::State()->CurrentStateID() == "SHOP"; });
    const Ref<UIShop> shop = Game::State()->StateShop()->UIShop();
    WaitUntil([&] { return shop->IsSettled(); }, 10);
    Game::Offers()->Specials().GetSlot(Slot::DAILY_RARE)->Init("crabRed", Slot::DAILY_RARE);
    Tap("shopScreen/screen/panel/close");
    WaitUntil(AtHome, 10);
    Tap("homeScreen/shop");
    WaitUntil([&] { return Game::State()->CurrentStateID() == "SHOP" && shop->IsSettled(); }, 10);
    const std::vector<Ref<UIShopItem>> specials = shop->DailySpecialButtons();
    const auto crab = std::ranges::find_if(specials, [](const Ref<UIShopItem>& special) {
        return special->Item() && special->Item()->ItemId == "DAILY_RARE";
    });
    ASSERT_NE(crab, specials.end());
    Tap((*crab)->Owner());
    WaitFor("dialogPurchase/ok");
    RunSeconds(1);
    Tap("dialogPurchase/ok");
    WaitUntil([] { return Game::Inventory()->GetNumOwnedPelluna() == 2; });
    WaitUntil([&] { return board() == 2; }, 5);
}

TEST_F(GamesServiceJourney, AchievementProgressAndAnUnlockReachTheServiceAndItsAchievementsScreen) {
    LaunchHome();
    SignIn();
    // 500 stars unlock the first of the star achievements and are a tenth of the second.
    Game::Achievements()->OnStarCollected(500);
    WaitUntil([] { return Platform::Games().AchievementsNow().contains("stars2"); });
    const std::map<std::string, double> reached = Platform::Games().AchievementsNow();
    EXPECT_EQ(reached.at("stars1"), 100);
    EXPECT_EQ(reached.at("stars2"), 10);

    Games().ShowNativeAchievementUI(false);
    WaitFor("uiGamesService/rows");
    RunSeconds(0.6);
    Screenshot("gamesService/achievements");
    // Every achievement the service knows has a row, under its own name.
    EXPECT_EQ(Find("uiGamesService/rows")->ChildCount(), static_cast<int>(Platform::Games().AchievementsNow().size()));
    EXPECT_EQ(TextOf("uiGamesService/rowTemplate/name"), "Something Changeable");
    // And every achievement of the game has its id there, or its progress would never leave the game.
    for (const AchievementDefinition& definition : Game::Achievements()->Definitions())
        EXPECT_NE(Games().Settings()->GetAchievementById(definition.Id()), nullptr) << definition.Id();
}

TEST_F(GamesServiceJourney, ARunsStarTotalAndEachFinishedMissionReachTheirBoards) {
    LaunchHome();
    SignIn();
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.5);
    const auto best = [](const char* board) {
        const auto scores = Platform::Games().BoardNow(board);
        return scores.empty() ? -1 : scores.front().value;
    };

    Game::Stats().SetStat("totalStarsCollected", 41, true);
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME" && Game::Player(); });
    RunSeconds(1);
    Game::Player()->Die();
    WaitUntil([] { return Game::State()->CurrentStateID() == "RESULTS"; });
    WaitUntil([&] { return best("totalStarsCollected") >= 41; });
    EXPECT_EQ(best("totalStarsCollected"),
              static_cast<int64_t>(Game::Stats().GetStatPersistent("totalStarsCollected")));

    // A mission to cross zones, finished by the zones of a run.
    MissionManager& missions = *Game::Missions();
    const auto zones = std::ranges::find_if(missions.RandomDefinitions(), [](const MissionDefinition& def) {
        return def.ProgressTrigger() == MissionDefinition::ProgressType::ZONE;
    });
    ASSERT_NE(zones, missions.RandomDefinitions().end());
    Game::Stats().SetStat("missionsCompleted", 6, true);
    missions.MissionsState().missions.clear();
    missions.MissionsState().CreateNewMission(*zones, "koiBlue");
    ASSERT_TRUE(missions.InitSession("koiBlue"));
    int crossed = 0;
    while (!missions.OnZoneComplete() && crossed < 100) ++crossed;
    WaitUntil([&] { return best("missionsCompleted") == 7; });
}

TEST_F(GamesServiceJourney, TheOptionsPointAtTheLeaderboardsOnceUntilTheyAreOpened) {
    LaunchHome();
    SignIn();
    Game::Onboarding().AcknowledgePoint("optionsHint");
    Tap("options");
    WaitFor("optionsScreen/hints/gameServiceAvailable/bubble");
    EXPECT_NE(TextOf("gameServiceAvailable/bubble"), "");
    RunSeconds(0.6);
    // Its tail touches the button from below and leaves the button's label to be read; the bubble hangs beneath, clear
    // of every other button of the grid.
    const Rect tail = RectTransform::Of(Find("gameServiceAvailable/bubble/tail"))->ScreenRect();
    const Rect button = RectTransform::Of(Find("optionsScreen/games"))->ScreenRect();
    EXPECT_GT(tail.Center().x, button.x);
    EXPECT_LT(tail.Center().x, button.x + button.width);
    EXPECT_LT(tail.y + tail.height, button.y + button.height * 0.25f) << "under the label";
    EXPECT_GT(tail.y + tail.height, button.y - button.height * 0.2f) << "short of the button";
    const Rect bubble = RectTransform::Of(Find("gameServiceAvailable/bubble"))->ScreenRect();
    for (const char* other :
         {"buttons/language", "buttons/quality", "buttons/credits", "buttons/support", "buttons/privacy",
          "buttons/terms", "buttons/cloud", "followGlobal/facebook", "followGlobal/instagram", "followGlobal/news",
          "followGlobal/studio", "followGlobal/discord"}) {
        const Ref<SceneObject> shown = Find(std::string("optionsScreen/") + other);
        if (shown) EXPECT_FALSE(bubble.Overlaps(RectTransform::Of(shown)->ScreenRect())) << other << " is hidden";
    }
    Screenshot("gamesService/optionsHint");
    Tap("games");
    WaitFor("uiGamesService/rows");
    EXPECT_FALSE(IsVisible("gameServiceAvailable/bubble"));
    EXPECT_TRUE(Game::Onboarding().HasTriggered("gameServiceAvailable"));
}

// In every shape of window, with the quality button filling the grid or not, the lesson stands whole in the window,
// clear of the other buttons and words of the options, and its tail ends on the leaderboards' button. The options
// are at their tallest that a player meets here: the gifts' and the reminders' switches show.
TEST_F(GamesServiceJourney, TheLeaderboardsLessonFitsTheWindowInEveryShape) {
    LaunchHome();
    SignIn();
    for (const char* point : {"optionsHint", "mailboxAppear"}) Game::Onboarding().AcknowledgePoint(point);
    Game::PlayerOptions().SetNotifications(NotificationState::ACCEPTED);
    for (const bool quality : {false, true}) {
        for (const auto& [width, height] :
             {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720}, std::pair{960, 540}}) {
            const std::string shape = fmt::format("{}x{}{}", width, height, quality ? "-quality" : "");
            SCOPED_TRACE(shape);
            // A full screen of a dense display offers the quality button.
            SetDisplay({.width = width, .height = height, .dpi = 320, .fullScreen = quality});
            RunSeconds(0.5);
            Tap("options");
            WaitFor("optionsScreen/hints/gameServiceAvailable/bubble");
            RunSeconds(0.6);
            EXPECT_EQ(IsVisible("optionsScreen/buttons/quality"), quality);
            EXPECT_EQ(WhatABubbleCovers("gameServiceAvailable/bubble"), "");
            const Ref<SceneObject> games = Find("optionsScreen/buttons/games");
            const Ref<UIHint> hint = Find("optionsScreen/hints/gameServiceAvailable")->GetComponent<UIHint>();
            ASSERT_TRUE(games && hint);
            EXPECT_EQ(hint->PointedAtByTail(), games) << "the tail ends on the button";
            Screenshot("gamesService/optionsHint-" + shape);
            PressBack();
            WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
            RunSeconds(0.5);
        }
    }
}

// A window that changes shape under the lesson takes it along: it stays whole in the window and on its button.
TEST_F(GamesServiceJourney, TheLeaderboardsLessonFollowsTheWindowAsItChangesShape) {
    LaunchHome();
    SignIn();
    for (const char* point : {"optionsHint", "mailboxAppear"}) Game::Onboarding().AcknowledgePoint(point);
    Game::PlayerOptions().SetNotifications(NotificationState::ACCEPTED);
    // With the quality button the grid is full, and in a wide window the lesson stands beside the panel.
    SetDisplay({.width = 1280, .height = 720, .dpi = 320, .fullScreen = true});
    RunSeconds(0.5);
    Tap("options");
    WaitFor("optionsScreen/hints/gameServiceAvailable/bubble");
    RunSeconds(0.6);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        SetDisplay({.width = width, .height = height, .dpi = 320, .fullScreen = true});
        RunSeconds(0.5);
        ASSERT_TRUE(IsVisible("gameServiceAvailable/bubble"));
        EXPECT_EQ(WhatABubbleCovers("gameServiceAvailable/bubble"), "");
        const Ref<UIHint> hint = Find("optionsScreen/hints/gameServiceAvailable")->GetComponent<UIHint>();
        EXPECT_EQ(hint->PointedAtByTail(), Find("optionsScreen/buttons/games")) << "the tail ends on the button";
        Screenshot(fmt::format("gamesService/optionsHintResized-{}x{}", width, height));
    }
}

TEST_F(GamesServiceJourney, TheLeaderboardsHintLetsTapsThroughAndNeitherItNorTheOptionsHoldTheBackKey) {
    // A player who has had runs, so that no hint at home holds the back key either, and whose fish make the game
    // worth a record in the cloud, so that the options show their cloud button too.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "best", "luckySessions"], "m_values": [3, 4200, 2]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "volcano", "fishPanelAvailable"]})"},
            {"OWNED_ITEMS", R"({"Items": [
                {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "pufferSun", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"}});
    WaitUntil([] { return Game::State() && Game::State()->CurrentStateID() == "HOME"; });
    RunSeconds(1);
    SignIn();
    Game::TriggerCloudSavePoint();
    WaitUntil([] { return Game::GetFeature<CloudSaveFeature>()->HasCloudRecords(); });
    Game::Onboarding().AcknowledgePoint("optionsHint");
    const auto openOptions = [this] {
        Tap("options");
        WaitFor("optionsScreen/hints/gameServiceAvailable/bubble");
        RunSeconds(0.6);
    };
    openOptions();
    Screenshot("gamesService/optionsHintCloud");
    for (const char* button : {"support", "cloud", "privacy", "credits", "terms", "language", "close"}) {
        if (IsVisible(std::string("optionsScreen/buttons/") + button) || std::string(button) == "close") {
            EXPECT_TRUE(CanTap(std::string("optionsScreen/") + button)) << button << " is out of reach";
        }
    }
    // The back key closes the options, hint and all, and then offers to quit.
    PressBack();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    EXPECT_FALSE(Game::Ui()->ShowingHint());
    RunSeconds(1);
    PressBack();
    WaitFor("dialog/no");
    RunSeconds(0.6);
    Tap("dialog/no");
    WaitUntilGone("dialog");
    // A tap anywhere else puts the hint away, and it comes again until the leaderboards have been opened.
    openOptions();
    TapAt(At(0.5f, 0.12f));
    WaitUntilGone("gameServiceAvailable/bubble");
    EXPECT_FALSE(Game::Onboarding().HasTriggered("gameServiceAvailable"));
    // A tap on the bubble only puts it away: it reaches none of the follow buttons beneath.
    PressBack();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    RunSeconds(1);
    openOptions();
    const size_t links = Platform::Links().Recorded().size();
    RunSeconds(0.4);
    TapAt(RectTransform::Of(Find("gameServiceAvailable/bubble"))->ScreenRect().Center() - Vec2(0, 20));
    WaitUntilGone("gameServiceAvailable/bubble");
    RunSeconds(0.5);
    EXPECT_EQ(Platform::Links().Recorded().size(), links);
    EXPECT_EQ(Game::State()->CurrentStateID(), "OPTIONS");
    PressBack();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
}

TEST_F(GamesServiceJourney, TheAccessCodeNamesThePlayerToAServerWithTheServiceKey) {
    LaunchHome();
    SignIn();
    AuthTokenInfo info;
    bool answered = false;
    Tracked scope;
    Games().GetAuthTokenInfo({&scope, [&](AuthTokenInfo given) {
                                  info = given;
                                  answered = true;
                              }});
    WaitUntil([&] { return answered; });
    ASSERT_TRUE(info);
    const auto claims =
        AccessCode::Verify(info->at("token"), Platform::Games().ServiceKey(),
                           static_cast<int64_t>((WallClock::UtcNow() - DateTime::Epoch()).TotalMilliseconds()));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->playerId, Games().PlayerId());

    // Signed out, or with a service that never answers, the caller hears once that there is none.
    Platform::Games().SetAnswers(LocalGamesService::Answers::SILENT, LocalGamesService::Operation::ACCESS);
    answered = false;
    Games().GetAuthTokenInfo({&scope, [&](AuthTokenInfo given) {
                                  info = given;
                                  answered = true;
                              }});
    RunSeconds(5);
    EXPECT_FALSE(answered);
    WaitUntil([&] { return answered; }, 30);
    EXPECT_FALSE(info);
    EXPECT_TRUE(TookError("GetAuthTokenInfo"));
}
