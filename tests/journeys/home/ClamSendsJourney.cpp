#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/localisation/StringTable.h"

// The clam's lessons that send the player to a button of the home: each is heard out, the button it names is tapped
// as a player taps it, and the place that its words promise opens.

namespace {

using HomeState = GameStateHome::HomeState;

Ref<GameStateHome> Home() { return Game::State()->StateHome(); }

/// One of the clam's lines that sends the player on: the lesson that says it, what makes the lesson due, the button
/// that its words name, and the place they promise: a state of the game, or of the home, and what shows there. The tab
/// is one that the home's hint points at on the way, when the place is a page of the collection that does not open
/// first.
struct Sending {
    const char* lesson;
    const char* line;
    std::function<void()> due;
    const char* button;
    const char* state;
    const char* shows = nullptr;
    const char* hintedTab = nullptr;
};

void GrowTheAquarium() {
    Game::Inventory()->AwardItem("aquariumExpand", 1);
    Home()->ResetAquarium();
}

const Sending SENDINGS[] = {
    {"prizeScreen", "CLAM/ONBOARDING_PRIZE_SCREEN_2", GrowTheAquarium, "homeScreen/prizes", HomeState::PRIZEMACHINE,
     "mainButtons/play"},
    {"morePrizes", "CLAM/ONBOARDING_MORE_PRIZES_1",
     [] {
         GrowTheAquarium();
         Game::Inventory()->ModifyCurrency("ST", 1000);
     },
     "homeScreen/prizes", HomeState::PRIZEMACHINE, "mainButtons/play"},
    {"fishPanelAvailable", "CLAM/ONBOARDING_FISH_PANEL_AVAILABLE_1", [] { Game::Inventory()->AwardItem("crabRed"); },
     "homeScreen/collection", HomeState::FISH_SELECT, "collectionPanel/fishPage"},
    {"decoPanelAvailable", "CLAM/ONBOARDING_DECO_PANEL_AVAILABLE_2",
     [] { Game::Inventory()->AwardItem("decoBundle1"); }, "homeScreen/collection", HomeState::EDIT,
     "collectionPanel/decoPage"},
    {"profileScreen", "CLAM/ONBOARDING_PROFILE_SCREEN_2", [] { Game::Inventory()->AwardItem("zoneReef", 1); },
     "homeScreen/collection", HomeState::PROFILE, "profilePage/album", "collectionPanel/tabs/profile"},
    {"evolve", "CLAM/ONBOARDING_EVOLVE_2", [] { Game::Inventory()->AwardItem("pipeBend", 4); }, "homeScreen/collection",
     HomeState::EDIT, "collectionPanel/decoPage"},
    {"minigameWon", "CLAM/ONBOARDING_MINIGAME_WON_1", [] { Game::Inventory()->AwardItem("decoSetMG0"); },
     "homeScreen/collection", HomeState::EDIT, "collectionPanel/decoPage"},
    {"shopAvailable", "CLAM/ONBOARDING_SHOP_AVAILABLE_1", [] { Game::Stats().SetStat("pachinkoSessions", 2, true); },
     "homeScreen/shop", "SHOP"},
    // A new day's specials with a big decoration, for a player who has none.
    {"largeDecoShopSpecial", "CLAM/ONBOARDING_LARGE_DECO_SHOP_SPECIAL_1",
     [] {
         Game::Onboarding().UnAcknowledgePoint("largeDeco");
         Game::Offers()->Specials().Rollover(true);
     },
     "homeScreen/shop", "SHOP"},
    // A new day's specials with a game, for a player with a big decoration and a grown aquarium, who has no game yet.
    {"minigameShopSpecial", "CLAM/ONBOARDING_MINIGAME_SHOP_SPECIAL_1",
     [] {
         GrowTheAquarium();
         Game::Inventory()->AwardItem("pipeArch");
         Game::Onboarding().UnAcknowledgePoint("minigameFirst");
         Game::Offers()->Specials().Rollover(true);
     },
     "homeScreen/shop", "SHOP"},
    {"eventCalendar", "CLAM/ONBOARDING_EVENT_CALENDAR_1",
     [] {
         for (const char* fish : {"crabRed", "pufferSun", "jellyRose"}) Game::Inventory()->AwardItem(fish);
     },
     // Offline the calendar has nothing to list, and says so.
     "homeScreen/events", "EVENTCALENDAR", "eventCalendar/empty"},
};

/// Plays a row: until the clam says its words (lessons that come first are told already, and put by), then hears it
/// out, taps the button that its words name and waits for the place that they promise.
template <class Base>
class SendingJourney : public Base {
protected:
    /// Until the clam begins the row's words: lessons that come first are told already, and put by.
    void WaitForTheWords(const Sending& row) {
        const std::string words = StringTable::Localise(row.line).substr(0, 12);
        this->WaitUntil([&] {
            if (Base::TextOf("homeScreen/clamPanel/chat/bubble").starts_with(words)) return true;
            if (Base::IsVisible("homeScreen/clamPanel/chat/bubble")) {
                this->TapAt(Base::At(0.5f, 0.2f));
                this->RunSeconds(0.6);
                return false;
            }
            const std::string point = Home()->CurrentOnboardingPoint();
            if (point.empty() || point == row.lesson || !Base::AtHome()) return false;
            Game::Onboarding().AcknowledgePoint(point, true, false);
            Home()->ResetNormalState();
            return false;
        });
    }

    void FollowTheWords(const Sending& row) {
        SCOPED_TRACE(row.lesson);
        WaitForTheWords(row);
        this->RunSeconds(1);
        this->Screenshot(std::string("clamSends/") + row.lesson);
        this->HearOutTheClam();
        this->WaitUntil(Base::AtHome);
        this->ExpectTheFishSwimsOn();
        this->Tap(row.button);
        if (row.hintedTab) {
            // The collection opens on another page, and the home's hint points at the page's tab.
            this->WaitUntil([&] { return Base::IsVisible(row.hintedTab) && Game::Ui()->ShowingHint(); });
            this->Tap(row.hintedTab);
        }
        const std::string state = row.state;
        this->WaitUntil(
            [&] {
                const std::string& game = Game::State()->CurrentStateID();
                const bool there = game == state || (game == "HOME" && Home()->GetCurrentHomeState() == state);
                return there && (!row.shows || Base::IsVisible(row.shows));
            },
            10);
        this->RunSeconds(1);
        this->Screenshot(std::string("clamSends/") + row.lesson + "-opened");
    }
};

class ReturningPlayerJourney : public SendingJourney<Journey> {
protected:
    /// A player who has been at home a while with two fish and the lessons of a first hour behind it, but the one of
    /// the row, which comes due now.
    void Boot(const Sending& row) {
        LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shells", "volcano", "prizeScreen",
                 "fishPanelAvailable", "decoPanelAvailable", "decoSets", "fishSets", "profileScreen", "shopAvailable",
                 "mailboxAppear", "mailboxTutorial", "eventCalendar", "eventCalendarReminder", "morePrizes",
                 "threeFishEarned", "leagues", "leaguesInfo", "leagueProfile", "readyForAdverts", "fishNickname",
                 "claimAchievement", "largeDeco", "minigameFirst", "optionsHint", "evolve", "minigameWon"]})"},
                         {"OWNED_ITEMS", R"({"Items": [
                 {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3},
                 {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3}]})"},
                         {"weeklyLeague", R"({"m_autoRegRetryTime": 4000000000000000})"}});
        WaitUntil(AtHome, 60);
        row.due();
        RunSeconds(1);
        Game::Onboarding().UnAcknowledgePoint(row.lesson);
        Home()->ResetNormalState();
    }
};

class ClamSendsJourney : public ReturningPlayerJourney, public testing::WithParamInterface<int> {
protected:
    const Sending& Row() const { return SENDINGS[GetParam()]; }
};

/// The shapes of window a player may give the game, upright and wide.
struct Shape {
    int width, height;
};
const Shape SHAPES[] = {{540, 960}, {720, 1280}, {1280, 720}, {960, 540}};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

class ClamWordsUnderAToastJourney : public ReturningPlayerJourney, public testing::WithParamInterface<Shape> {
protected:
    /// In the window's shape, until the clam begins the calendar's words, with the friends' achievement won.
    void HearTheCalendarsWords() {
        Resize(GetParam().width, GetParam().height);
        const Sending& calendar = *std::ranges::find_if(
            SENDINGS, [](const Sending& row) { return std::string_view(row.lesson) == "eventCalendar"; });
        Boot(calendar);
        WaitForTheWords(calendar);
    }
};

/// The event's lessons, with the server's event of a volcano of its own on since midnight.
const Sending EVENT_SENDINGS[] = {
    {"events", "CLAM/ONBOARDING_EVENTS_1", [] {}, "homeScreen/events", HomeState::EVENT_MACHINE,
     "eventPanel/popup/title"},
    // Told of once the player has the tokens for a play, as after a run.
    {"eventMachine", "CLAM/ONBOARDING_EVENT_MACHINE_1",
     [] {
         Game::Onboarding().AcknowledgePoint("events", true, false);
         Game::LiveEvents()->CurrencyCollect(25);
     },
     "homeScreen/events", HomeState::EVENT_MACHINE, "eventPanel/mainButtons/play"},
};

class ClamSendsToTheEventJourney : public SendingJourney<LiveJourney>, public testing::WithParamInterface<int> {
protected:
    const Sending& Row() const { return EVENT_SENDINGS[GetParam()]; }

    void Boot() {
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
        WriteContent(
            "events/schedule.json",
            R"({"events": [{"definition": "prizeMachine", "bundle": "eventPrizeMachine", "day": 0, "hour": 0}]})");
        LiveJourney::Boot(ReadyForEvents(R"(, "prizeScreen", "shopAvailable", "eventGo", "shells", "morePrizes")"));
        WaitFor("dialogEvent", 20);
        PressDialog("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
        WaitUntil([] { return Game::LiveEvents()->IsEventActive(); });
        Row().due();
        Game::Onboarding().UnAcknowledgePoint(Row().lesson);
    }
};

}  // namespace

TEST_P(ClamSendsJourney, TheButtonItsWordsNameOpensWhatTheyPromise) {
    Boot(Row());
    FollowTheWords(Row());
}

// The calendar's lesson comes with a third fish, which wins the friends' achievement: its toast comes down from the
// top while the clam speaks, and in every shape of window the two stand clear of each other, the words still clear
// of the clam's eyes, from the toast's coming down until it has gone again.
TEST_P(ClamWordsUnderAToastJourney, TheClamsWordsAndAnAchievementsToastStandClearOfEachOther) {
    const Shape shape = GetParam();
    HearTheCalendarsWords();
    const auto toastShows = [] { return Home()->UiHome()->IsAchievementToastShowing(); };
    ASSERT_TRUE(toastShows()) << "the toast has gone before the words came";
    int together = 0;
    bool shot = false;
    const std::string bubble = "homeScreen/clamPanel/chat/bubble";
    WaitUntil([&] {
        const Ref<SceneObject> words = Find(bubble);
        const Ref<SceneObject> toast = Find("achievementToast/banner");
        if (words && toast) {
            ++together;
            const Rect a = Sight::ScreenBox(*words), b = Sight::ScreenBox(*toast);
            EXPECT_FALSE(a.Overlaps(b)) << "words at y " << a.y << ".." << a.Max().y << ", toast at y " << b.y << ".."
                                        << b.Max().y << " in " << shape.width << "x" << shape.height;
            EXPECT_EQ(WhatABubbleCovers(bubble), "");
            if (!shot && together > 90) {
                shot = true;
                Screenshot("clamSends/underAToast-" + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            }
        }
        return !toastShows() || HasFailure();
    });
    EXPECT_GT(together, 90) << "the words and the toast were seen together in only " << together << " frames";
}

// A toast that comes down while the clam is already speaking takes the words down with it where they stand in its
// way: they slide in step with it, never under it, rather than jump to their new place in one frame; and once it has
// gone they slide back up.
TEST_P(ClamWordsUnderAToastJourney, WordsInAToastsWaySlideDownWithItAndBackUpOnceItHasGone) {
    const Shape shape = GetParam();
    HearTheCalendarsWords();
    const auto toastShows = [] { return Home()->UiHome()->IsAchievementToastShowing(); };
    WaitUntil([&] { return !toastShows(); }, 15);
    RunSeconds(1.5);
    const std::string bubble = "homeScreen/clamPanel/chat/bubble";
    ASSERT_TRUE(Find(bubble)) << "the clam still speaks";
    const float before = Sight::ScreenBox(*Find(bubble)).y;
    AchievementInstance* achievement = Game::Achievements()->GetAchievementInstance("decoPop");
    ASSERT_NE(achievement, nullptr);
    Home()->UiHome()->ShowAchievementToastPanel(achievement);
    std::vector<float> tops{before};
    size_t goneAt = 0;
    WaitUntil([&] {
        const Ref<SceneObject> words = Find(bubble);
        if (!words) return true;
        const Rect a = Sight::ScreenBox(*words);
        tops.push_back(a.y);
        if (tops.size() == 40)
            Screenshot("clamSends/toastWhileSpeaking-" + std::to_string(shape.width) + "x" +
                       std::to_string(shape.height));
        if (const Ref<SceneObject> toast = Find("achievementToast/banner")) {
            const Rect b = Sight::ScreenBox(*toast);
            EXPECT_FALSE(a.Overlaps(b)) << "words at y " << a.y << ".." << a.Max().y << ", toast at y " << b.y << ".."
                                        << b.Max().y << " after " << tops.size() - 1 << " frames";
        }
        if (!toastShows() && !goneAt) goneAt = tops.size();
        // Half a second after the toast has gone, the words have long settled.
        return (goneAt && tops.size() > goneAt + 30) || tops.size() > 2000 || HasFailure();
    });
    EXPECT_NEAR(tops.back(), before, 1.0f) << "the words are back where they stood";
    const auto [low, high] = std::ranges::minmax(tops);
    float step = 0;
    for (size_t i = 1; i < tops.size(); ++i) step = std::max(step, std::abs(tops[i] - tops[i - 1]));
    // In a wide window the toast comes down into the words' way; wherever they move, it takes several frames.
    if (shape.width > shape.height) EXPECT_GT(high - low, 2) << "the words stood clear of the toast's way";
    if (high - low > 2) {
        EXPECT_LT(step, (high - low) * 0.5f)
            << "the words moved " << high - low << " px, " << step << " of them in one frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, ClamSendsJourney, testing::Range(0, static_cast<int>(std::size(SENDINGS))),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(SENDINGS[info.param].lesson);
                         });

INSTANTIATE_TEST_SUITE_P(Windows, ClamWordsUnderAToastJourney, testing::ValuesIn(SHAPES),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_P(ClamSendsToTheEventJourney, TheButtonItsWordsNameOpensWhatTheyPromise) {
    Boot();
    FollowTheWords(Row());
}

INSTANTIATE_TEST_SUITE_P(Lessons, ClamSendsToTheEventJourney,
                         testing::Range(0, static_cast<int>(std::size(EVENT_SENDINGS))),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(EVENT_SENDINGS[info.param].lesson);
                         });
