#include "aquarium/collection/UICollectionPanel.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/text/Localisation.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "ui/buttons/UIButtonPelluna.h"

namespace {

using HomeState = GameStateHome::HomeState;
using Type = AchievementDefinition::ACHIEVEMENT_TYPE;

class AchievementJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static AchievementManager& Achievements() { return *Game::Achievements(); }
    static AchievementInstance& Instance(const std::string& id) { return *Achievements().GetAchievementInstance(id); }
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot(const std::string& toastSeen = "1") {
        LaunchReturning(
            {{"stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, )" + toastSeen + "]}"},
             {"ONBOARDING",
              R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets", "fishPanelAvailable", "mailboxAppear", "mailboxTutorial", "eventCalendar"]})"}});
        WaitUntil(AtHome, 60);
    }
};

}  // namespace

TEST_F(AchievementJourney, ACompletionShowsOneToastAndItsPrizeIsClaimedOnceAlsoAcrossARelaunch) {
    Boot();
    EXPECT_EQ(Achievements().GetAchievements().NumAchievements(), static_cast<int>(Achievements().Definitions().size()))
        << "one instance for each definition";
    const int shells = Game::Inventory()->TotalCoins();
    // Five pods popped: the pod achievement is ten short, so pop twenty.
    for (int i = 0; i < 20; ++i) Achievements().OnCustomUnlock(Type::CUSTOM_DECO_POP, 1);
    ASSERT_TRUE(Instance("decoPop").IsComplete());
    EXPECT_TRUE(Achievements().NeedsCompletionAck());
    WaitUntil([] { return Home()->UiHome()->IsAchievementToastShowing(); }, 3);
    RunSeconds(0.8);
    Screenshot("achievements/toast");
    const Rect toast = RectTransform::Of(Find("homeScreen/achievementToast/banner"))->ScreenRect();
    for (const char* top : {"topBar/shells", "topBar/gems", "homeScreen/options"}) {
        if (const Ref<SceneObject> shown = Find(top))
            EXPECT_FALSE(toast.Overlaps(RectTransform::Of(shown)->ScreenRect())) << top << " stays in sight";
    }
    EXPECT_FALSE(Achievements().NeedsCompletionAck()) << "the toast acknowledged it";
    WaitUntil([] { return !Home()->UiHome()->IsAchievementToastShowing(); }, 10);
    RunSeconds(2);
    EXPECT_FALSE(Home()->UiHome()->IsAchievementToastShowing()) << "one toast, not two";

    // The collection opens on the achievement waiting to be claimed.
    Home()->UIToCollection();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::ACHIEVEMENT && !Home()->IsInTransition(); });
    RunSeconds(1);
    const Ref<UIAchievementPanel> page = Home()->UiHome()->CollectionPanel()->GetAchievementPanel();
    ASSERT_TRUE(page->SnapTarget()) << "scrolled to the first one to claim";
    Screenshot("achievements/page");
    Ref<UIAchievementInfo> row;
    for (const Ref<UIAchievementInfo>& each : page->Rows()) {
        if (each->GetAchievementID() == "decoPop") row = each;
    }
    ASSERT_TRUE(row);
    // Nothing stands empty below the page: the list reaches down to the tabs and the back button at the foot.
    ExpectThePageReachesTheTabsAtTheFoot("achievementPage/list");
    const Rect list = RectTransform::Of(Find("achievementPage/list"))->ScreenRect();
    // The row comes up to the top of the list, whole, its title first.
    const Rect shown = RectTransform::Of(row->Owner())->ScreenRect();
    EXPECT_NEAR(shown.y + shown.height, list.y + list.height, 2) << "at the top of the list";
    page->SnapToClaim(row);
    RunFrames(2);
    Tap(row->ClaimButton()->Owner());
    EXPECT_FALSE(row->ClaimButton()->Owner()->ActiveSelf()) << "the tick takes the button's place";
    row->OnClaimButtonPressed();  // a second press, as of a double tap, finds it claimed
    // The shell counter counts up to the new total, slowing at the end, and lands on it while the top bar shows.
    const int paid = shells + Instance("decoPop").Definition()->ShellsReward();
    const Ref<Label> counter = Sight::Match("homeScreen/topBar/shells/amount").front()->GetComponent<Label>();
    int highest = 0;
    for (int frame = 0; frame < 240 && counter->Text() != std::to_string(paid); ++frame) {
        RunFrames();
        highest = std::max(highest, std::stoi(counter->Text()));
    }
    EXPECT_EQ(counter->Text(), std::to_string(paid)) << "the count stopped short";
    EXPECT_EQ(highest, paid) << "it never counts beyond the total";
    EXPECT_TRUE(IsVisible("homeScreen/topBar/shells")) << "the count ends out of sight";
    EXPECT_TRUE(Instance("decoPop").IsClaimed());
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells + Instance("decoPop").Definition()->ShellsReward())
        << "paid once";
    Screenshot("achievements/claimed");
    // The counters that the prize counts into stand clear of the page's ribbon.
    const Rect ribbon = RectTransform::Of(Find("achievementPage/title"))->ScreenRect();
    for (const char* counter : {"topBar/shells", "topBar/gems", "topBar/options"}) {
        const Ref<SceneObject> shown = Find(std::string("homeScreen/") + counter);
        if (shown) EXPECT_FALSE(ribbon.Overlaps(RectTransform::Of(shown)->ScreenRect())) << counter;
    }
    // The page stands above the band, whose tabs and back button stay in reach.
    Tap("collectionPanel/back");
    WaitUntil(AtHome);

    Relaunch();
    WaitUntil(AtHome, 60);
    EXPECT_TRUE(Instance("decoPop").IsClaimed());
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells + Instance("decoPop").Definition()->ShellsReward());
}

// The toast's percentage counts its bar up to the full hundred. An achievement without a bar, as for turning the
// aquarium on its side, shows neither: a figure of nought under the confetti would read as nothing earned.
TEST_F(AchievementJourney, AToastShowsItsPercentageOnlyWithItsBarAndFillsItToTheFull) {
    Resize(540, 960);
    Boot();
    Resize(1280, 720);
    WaitUntil([] { return Home()->UiHome()->IsAchievementToastShowing(); }, 5);
    ASSERT_TRUE(Instance("landscape").IsComplete());
    ASSERT_TRUE(Instance("landscape").Definition()->HideProgressBar());
    RunSeconds(1);
    Screenshot("achievements/toastWithoutBar");
    EXPECT_FALSE(IsVisible("achievementToast/bar"));
    EXPECT_FALSE(IsVisible("achievementToast/percent")) << "it reads " << TextOf("achievementToast/percent");
    WaitUntil([] { return !Home()->UiHome()->IsAchievementToastShowing(); }, 10);

    Resize(540, 960);
    for (int i = 0; i < 20; ++i) Achievements().OnCustomUnlock(Type::CUSTOM_DECO_POP, 1);
    WaitUntil([] { return Home()->UiHome()->IsAchievementToastShowing(); }, 5);
    WaitUntil([] { return TextOf("achievementToast/percent") == "100%"; }, 5);
    EXPECT_TRUE(IsVisible("achievementToast/bar"));
    Screenshot("achievements/toastFilled");
}

// The clam's word on the first achievement sends the player to the collection, so it waits for the collection's
// button to take a tap: won with one fish and no decorations, the prize is told of only once the collection opens.
TEST_F(AchievementJourney, TheClamSendsThePlayerToClaimTheFirstPrizeOnlyOnceTheCollectionOpens) {
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, 0]})"},
                     {"ONBOARDING", R"({"points": ["firstStartup", "pressGo"]})"}});
    WaitUntil(AtHome, 60);
    ASSERT_TRUE(Home()->UiHome()->GetCollectionButton()->IsDisabled()) << "one fish: the collection is not open yet";
    for (int i = 0; i < 20; ++i) Achievements().OnCustomUnlock(Type::CUSTOM_DECO_POP, 1);
    ASSERT_TRUE(Achievements().NeedsCompletionAck());
    // The clam's words are typed out: their first letters are enough.
    const std::string claim = Localisation::Translate("CLAM/ONBOARDING_CLAIM_ACHIEVEMENT_1").substr(0, 12);
    const auto sendsToClaim = [&claim] { return TextOf("homeScreen/clamPanel/chat/bubble").starts_with(claim); };

    // Back home with the collection still shut: no toast, and no word of a prize behind a grey button.
    Relaunch();
    WaitUntil([&] { return AtHome() || sendsToClaim(); }, 60);
    for (int second = 0; second < 6 && !sendsToClaim(); ++second) RunSeconds(1);
    EXPECT_FALSE(sendsToClaim()) << "the clam sent the player to a shut collection";
    EXPECT_EQ(Game::Stats().GetStatPersistent("achievementToastSeen"), 0);
    EXPECT_TRUE(Achievements().NeedsCompletionAck()) << "the prize still waits to be told of";

    // The collection opens: at the next home-coming the toast and the clam's word come, and the button answers.
    Game::Onboarding().AcknowledgePoint("fishPanelAvailable", true, false);
    Relaunch();
    WaitUntil(sendsToClaim, 30);
    RunSeconds(2.5);
    Screenshot("achievements/clamSendsToCollection");
    HearOutTheClam();
    WaitUntil(AtHome);
    // The clam called the fish up beside it to listen; told, it goes back to swimming round the tank.
    ExpectTheFishSwimsOn();
    ASSERT_FALSE(Home()->UiHome()->GetCollectionButton()->IsDisabled());
    Tap("homeScreen/collection");
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::ACHIEVEMENT && !Home()->IsInTransition(); });
}

TEST_F(AchievementJourney, AwardsAddOnlyWhatTheRecountHasGrownAndARunsCompletionIsKept) {
    Boot();
    // Once a set is complete, later fish must not count it again at every award: the progress follows the sets.
    InventoryPelluna& stock = *Game::Inventory();
    const auto sets = [&] { return stock.GetOpenCompleteSets(ItemClasses::ITEM_CLASS_FISH); };
    for (const CatalogItemDefinition* fish : stock.GetCatalogItemsByClass("fish")) {
        const std::string set = ItemExtensions::GetSetId(fish);
        if (set != "koi" && set != "reef") continue;
        stock.AwardItem(fish);
        EXPECT_EQ(Instance("fishSets2").GetProgress(), sets()) << "after " << fish->ItemId;
    }
    ASSERT_GE(sets(), 1);
    EXPECT_EQ(Instance("fishSets2").IsComplete(), sets() >= Instance("fishSets2").GetTarget());

    // A one-run achievement completed in a session is on disk at once.
    Achievements().InitSession();
    Achievements().OnStarCollected(Instance("starsOneRun").GetTarget());
    ASSERT_TRUE(Instance("starsOneRun").IsComplete());
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitUntil(AtHome, 60);
    EXPECT_TRUE(Instance("starsOneRun").IsComplete());
    EXPECT_FALSE(Instance("starsOneRun").IsClaimed());
}

TEST_F(AchievementJourney, ACloudMergeKeepsTheHigherProgressAndEveryClaim) {
    Boot();
    Instance("stars1").progress = 300;
    Instance("stars2").progress = 4000;
    AchievementManager::AchievementManagerState cloud = Achievements().GetAchievements();
    for (AchievementInstance& remote : cloud.achievements) {
        if (remote.definition == "stars1") remote.progress = 450;
        if (remote.definition == "stars2") remote.progress = 10;
        if (remote.definition == "decoPop") remote.prizeClaimed = true;
    }
    Achievements().MergeStateFromCloud(&cloud, MergeType::ADDITIVE);
    EXPECT_EQ(Instance("stars1").GetProgress(), 450);
    EXPECT_EQ(Instance("stars2").GetProgress(), 4000) << "never lowered";
    EXPECT_TRUE(Instance("decoPop").IsClaimed());
}

TEST_F(AchievementJourney, TheStartsRecountTakesTheGiftTotalsButNeverLowersTheProgress) {
    LaunchReturning({{GiftState::SAVE_KEY, R"({"m_totalGiftsSent": 2, "m_totalGiftsReceived": 1})"}});
    WaitUntil(AtHome, 60);
    EXPECT_EQ(Instance("giftsSent").GetProgress(), 2);
    EXPECT_EQ(Instance("giftsReceived").GetProgress(), 1);
    Instance("giftsReceived").progress = 4;  // say, from a cloud merge
    Achievements().ValidateAchievementCounts();
    EXPECT_EQ(Instance("giftsReceived").GetProgress(), 4);
}
