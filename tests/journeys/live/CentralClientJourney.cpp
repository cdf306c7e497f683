#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "framework/io/files/FileManager.h"
#include "framework/save/IGameSave.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "home/GameStateHome.h"
#include "journeys/live/LiveJourney.h"
#include "level/GameStateNormalGame.h"
#include "live/central/NewsUpdate.h"
#include "platform/Platform.h"
#include "world/effects/Trails.h"

namespace {

using NewsState = ZarnowCentralClient::NewsState;

class CentralClientJourney : public LiveJourney {
protected:
    static bool HasFetched() { return Client().NumFetchAttempts() == 0 && !Client().IsFetchInProgress(); }
    static bool HasFailed() { return Client().NumFetchAttempts() >= 2 && !Client().IsFetchInProgress(); }
    static bool IsHome() { return Game::State() && Game::State()->CurrentStateID() == "HOME"; }

    // The server's welcome gift is up: the player takes it, and it pays its five gems over `gems`.
    void TakeTheReefsGift(int gems) {
        WaitFor("dialog/ok");
        EXPECT_EQ(TextOf("dialog/title"), "A gift from the reef");
        RunSeconds(1);
        Tap("dialog/ok");
        WaitUntil([&] { return Game::Inventory()->GetCurrency("GM") == gems + 5; });
    }

    // After a relaunch the gift taken before does not come again, nor pay again.
    void ExpectTheGiftGivenOnce(int gems) {
        RunSeconds(5);
        EXPECT_FALSE(IsVisible("dialog/ok")) << "given once";
        EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 5);
    }
};

TEST_F(CentralClientJourney, UnreadNewsArrivesWithItsBannerAndStaysReadAfterARelaunch) {
    Boot();
    WaitUntil([] { return Client().GetNews() != nullptr; });
    EXPECT_TRUE(Game::Instance()->CanShowZarnNews());
    WaitUntil([] { return Client().GetNewsState() == NewsState::UNREAD_NEWS; });
    const auto news = Client().GetNews();
    EXPECT_EQ(news->GetLocalNews("EN").title, "Welcome to Pelluna!");
    AwaitRealTime([&] { return news->IsImageReady(); });
    EXPECT_GT(news->GetNewsTexture()->Width(), 8) << "the banner decoded";

    Client().AcknowledgeNews(*news);
    EXPECT_EQ(Client().GetNewsState(), NewsState::OLD_NEWS);
    RelaunchWithServer();
    WaitUntil([] { return Client().GetNews() != nullptr; });
    EXPECT_EQ(Client().GetNewsState(), NewsState::OLD_NEWS);
}

TEST_F(CentralClientJourney, WithTheServerDownSlowOrTalkingNonsenseTheGamePlaysOnAndBacksOff) {
    Server().SetFaults({.status = 503});
    Boot();
    WaitUntil(HasFailed);
    const int attempts = Client().NumFetchAttempts();
    RunSeconds(60);
    EXPECT_EQ(Client().NumFetchAttempts(), attempts) << "no second try within the first wait";
    EXPECT_EQ(Client().GetNews(), nullptr);
    EXPECT_TRUE(IsHome());

    // Nonsense counts as an answer: nothing is applied, and nothing more is asked for an hour.
    Server().SetFaults({.garbage = true});
    WaitUntil(HasFetched, 200);
    EXPECT_TRUE(TookError("failed to convert to ResponseFetch"));
    EXPECT_EQ(Client().GetNews(), nullptr);

    Server().SetFaults({.delay = std::chrono::milliseconds(1500)});
    MoveCalendar(TimeSpan::FromHours(1.1));
    WaitUntil([] { return Client().IsFetchInProgress(); });
    RunFrames(30);
    EXPECT_TRUE(Client().IsFetchInProgress()) << "a slow answer is waited for, frames go on";
    EXPECT_TRUE(IsHome());
    WaitUntil([] { return Client().GetNews() != nullptr; });
}

TEST_F(CentralClientJourney, DontFetchHoldsTheRestOfItsAnswerAndEveryFetchForThisRunOnly) {
    WriteContent("commands.json", R"({"commands": [{"command": "dontFetch", "paramFromNowMs": 600000}]})");
    Boot();
    WaitUntil([] { return GameOrvex::Save().HasKey("dontFetch"); });
    RunFrames(2);
    EXPECT_EQ(Client().GetNews(), nullptr) << "the rest of the answer is not applied";

    Client().ForceServerUpdate();
    RunSeconds(30);
    EXPECT_FALSE(Client().IsFetchInProgress());
    EXPECT_EQ(Client().NumFetchAttempts(), 1) << "not even a forced fetch goes out";

    RemoveContent("commands.json");
    RelaunchWithServer();
    WaitUntil([] { return Client().GetNews() != nullptr; });
}

TEST_F(CentralClientJourney, AServerGiftIsShownOnTheHomeScreenAndAwardedOnce) {
    Boot();
    const int gems = Game::Inventory()->GetCurrency("GM");
    WaitFor("dialog/ok");
    Screenshot("live/serverGift");
    EXPECT_EQ(TextOf("dialog/title"), "A gift from the reef");
    RunSeconds(1);
    Tap("dialog/ok");
    WaitUntil([&] { return Game::Inventory()->GetCurrency("GM") == gems + 5; });
    // The counters at the top count up to what the gift brought.
    WaitUntil([] { return TextOf("homeScreen/gems/amount") == std::to_string(Game::Inventory()->GetCurrency("GM")); });
    WaitUntil([] { return TextOf("homeScreen/shells/amount") == std::to_string(Game::Inventory()->TotalCoins()); });

    RelaunchWithServer();
    RunSeconds(5);
    EXPECT_FALSE(IsVisible("dialog/ok")) << "the server sends each gift once";
}

// A phone whose clock is wrong by hours still gets the server's gift on its first visit home, and once.
TEST_F(CentralClientJourney, AServerGiftComesAtOnceAndOnceWhenThePhonesClockIsHoursOut) {
    for (const double hours : {-4.0, 4.0}) {
        SCOPED_TRACE(hours < 0 ? "the phone's clock is behind" : "the phone's clock is ahead");
        if (hours > 0) PlayAs("another");
        // The phone's clock is `skew` off the true time that the server keeps, from the first fetch on.
        const TimeSpan skew = TimeSpan::FromHours(hours);
        const auto serverTime = [skew] { return ExtensionsTime::ToJsMillis(WallClock::UtcNow() - skew); };
        Launch(ReturningPlayer());
        Resize(1280, 720);
        UseServer();
        Server().Clock().Follow(serverTime);
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && IsHome(); });
        const int gems = Game::Inventory()->GetCurrency("GM");
        TakeTheReefsGift(gems);
        Relaunch();
        UseServer();
        Server().Clock().Follow(serverTime);
        ExpectTheGiftGivenOnce(gems);
    }
}

// The server sends each gift once. A gift that came while the player was busy, or whose dialog was still up when the
// game closed, has not been given: it comes again at the next start, and is given once.
TEST_F(CentralClientJourney, AServerGiftNotYetGivenWhenTheGameClosesComesAgainAtTheNextStart) {
    for (const bool dialogUp : {true, false}) {
        SCOPED_TRACE(dialogUp ? "closed on the gift's own dialog" : "closed while the options were open");
        if (!dialogUp) {
            PlayAs("another");
            // The answer comes only once the options are open, so the gift waits behind them.
            Server().SetFaults({.delay = std::chrono::milliseconds(3000)});
        }
        Boot();
        const int gems = Game::Inventory()->GetCurrency("GM");
        if (!dialogUp) {
            Tap("homeScreen/topBar/options");
            WaitFor("optionsScreen/screen/panel/close");
            AwaitRealTime([] { return Client().NumFetchAttempts() == 0 && !Client().IsFetchInProgress(); });
            Server().SetFaults({});
            RunSeconds(3);
            EXPECT_NE(TextOf("dialog/title"), "A gift from the reef") << "the options stay on top";
        } else {
            WaitFor("dialog/ok");
            EXPECT_EQ(TextOf("dialog/title"), "A gift from the reef");
        }
        RelaunchWithServer();
        TakeTheReefsGift(gems);

        RelaunchWithServer();
        ExpectTheGiftGivenOnce(gems);
    }
}

TEST_F(CentralClientJourney, ThreeLogoTapsWithinASecondForceAFetchAtMostEveryTwentySeconds) {
    Boot();
    WaitUntil(HasFetched);
    const auto tapThrice = [] {
        for (int tap = 0; tap < 3; ++tap) Client().TriggerGiftingUpdate();
    };
    Client().TriggerGiftingUpdate();
    Client().TriggerGiftingUpdate();
    RunFrames(2);
    EXPECT_FALSE(Client().IsFetchInProgress()) << "two taps do nothing";
    Client().TriggerGiftingUpdate();
    const float forced = Time::UnscaledNow();
    WaitUntil([] { return Client().IsFetchInProgress(); }, 1);
    // The answer comes in real time, so a player's frames wait for it at their own pace: frames run flat out would
    // let the 20 s go by before it arrives on a busy machine.
    AwaitRealTime(HasFetched);
    ASSERT_LT(Time::UnscaledNow() - forced, ZarnowCentralClient::GIFT_CHECK_MIN_INTERVAL - 1);
    tapThrice();
    RunFrames(2);
    EXPECT_FALSE(Client().IsFetchInProgress()) << "within 20 s of the last";
    RunSeconds(21);
    tapThrice();
    WaitUntil([] { return Client().IsFetchInProgress(); }, 1);
}

}  // namespace

namespace {

TEST_F(CentralClientJourney, TheNewsButtonAttractsUntilItsNewsIsReadThenStaysForOldNews) {
    WriteContent("gifts.json", "{}");
    Boot();
    WaitFor("homeScreen/news");
    WaitUntil([] { return Client().GetNewsState() == NewsState::UNREAD_NEWS; });
    RunSeconds(1);
    Screenshot("live/newsButton");
    Tap("homeScreen/news");
    WaitFor("dialogNews/banner");
    RunSeconds(2);
    Screenshot("live/newsDialog");
    EXPECT_EQ(TextOf("dialogNews/titleText"), "Welcome to Pelluna!");
    EXPECT_FALSE(IsVisible("dialogNews/link")) << "this news has no link";
    Tap("dialogNews/ok");
    WaitUntilGone("dialogNews");
    EXPECT_EQ(Client().GetNewsState(), NewsState::OLD_NEWS);
    EXPECT_TRUE(IsVisible("homeScreen/news"));
}

// The home shows its news button once coming home has nothing more to say: a lesson that it opens with, as after a
// relaunch in the middle of one, holds the button back while it stands. Done as it asks, the button is there again.
TEST_F(CentralClientJourney, ALessonTheHomeOpensWithHoldsTheNewsButtonBackOnlyUntilItIsDone) {
    WriteContent("gifts.json", "{}");
    Boot();
    WaitFor("homeScreen/news");
    // A second fish: the clam's lesson on choosing which one swims comes due at the next coming home.
    Game::Inventory()->AwardItem("koiGold");
    RelaunchWithServer();
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); }, 60);
    HearOutTheClam();
    WaitFor("hints/fishPanelAvailable/bubble");
    RunSeconds(2);
    EXPECT_FALSE(IsVisible("homeScreen/news")) << "the news button stands beside the clam's lesson";
    // The lesson is done once the fish that the page rings is picked.
    Tap("homeScreen/collection");
    const Ref<SceneObject> tracker = WaitFor("fishSelect/tracker");
    const Ref<SceneObject> ringed = tracker->GetComponent<Tracker>()->Target();
    ASSERT_TRUE(ringed);
    RunSeconds(3);
    Tap(ringed);
    WaitFor("hints/fishBack/bubble");
    RunSeconds(1);
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
    EXPECT_FALSE(Game::Onboarding().ShouldTrigger("fishPanelAvailable"));
    WaitFor("homeScreen/news", 10);
}

TEST_F(CentralClientJourney, NewsMarkedToShowImmediatelyOpensByItselfWithItsLink) {
    WriteContent("gifts.json", "{}");
    WriteContent("news.json", R"({"news": [{"seq": 7, "day": 0, "days": 91, "image": "events", "options": 2,
        "texts": [["de", "Hallo", "Neuigkeiten", "", "", ""],
                  ["en", "", "Something shiny drifted in.", "Look", "https://pelluna.example.com/news", ""]]}]})");
    Boot();
    // It opens once its banner is in, which downloads in real time however fast the frames go.
    AwaitRealTime([] { return Client().GetNews() && Client().GetNews()->IsImageReady(); });
    WaitFor("dialogNews/banner");
    RunSeconds(2);
    EXPECT_EQ(TextOf("dialogNews/titleText"), "News from the reef") << "an empty title gives the default";
    EXPECT_EQ(TextOf("dialogNews/body"), "Something shiny drifted in.");
    EXPECT_EQ(TextOf("dialogNews/link"), "Look");
    Tap("dialogNews/ok");
    WaitUntilGone("dialogNews");
    RunSeconds(3);
    EXPECT_FALSE(IsVisible("dialogNews")) << "read news does not open again";
}

}  // namespace

namespace {

struct GiftAnswer {
    bool done = false;
    ResponseGift::ERROR_TYPE error = ResponseGift::ERROR_TYPE::NONE;
    std::string result;
};

class CentralGiftJourney : public CentralClientJourney {
protected:
    ZarnowCentralClient::OnGiftComplete Into(GiftAnswer& answer) {
        return {&m_scope, [&answer](ResponseGift::ERROR_TYPE error, const std::string& result) {
                    answer = {true, error, result};
                }};
    }
};

TEST_F(CentralGiftJourney, GiftKeysComeFromTheServerAndItsRefusalsArriveWithTheirCodes) {
    Boot();
    GiftAnswer key, own;
    Client().RequestGiftKey("Finn", Into(key));
    WaitUntil([&] { return key.done; });
    ASSERT_EQ(key.error, ResponseGift::ERROR_TYPE::NONE);
    EXPECT_EQ(key.result.size(), 36u);

    Client().ConsumeGiftKey(key.result, Into(own));
    WaitUntil([&] { return own.done; });
    EXPECT_EQ(own.error, ResponseGift::ERROR_TYPE::OWN_GIFT);
}

TEST_F(CentralGiftJourney, AnAnswerThatIsNoGiftRecordIsAServerErrorAndCallsBackOnce) {
    Boot();
    int calls = 0;
    GiftAnswer answer;
    Server().SetFaults({.pathPrefix = "/gift/", .status = 502});
    Client().RequestGiftKey("Finn", {&m_scope, [&](ResponseGift::ERROR_TYPE error, const std::string& result) {
                                         ++calls;
                                         answer = {true, error, result};
                                     }});
    WaitUntil([&] { return answer.done; });
    RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer.error, ResponseGift::ERROR_TYPE::SERVER_ERROR);
    EXPECT_TRUE(answer.result.starts_with("PostGiftActionToServer[REQUEST] recived and invalid response."));
    EXPECT_TRUE(TookError("failed to convert to ResponseGift"));
    EXPECT_TRUE(TookError("recived and invalid response"));
}

TEST_F(CentralGiftJourney, ImageNamesFromTheServerMustBePlainFileNames) {
    Boot();
    for (const char* name : {"../x", "a/b", "", ".hidden", "news\\up"}) {
        bool called = false;
        std::shared_ptr<Texture> texture = std::make_shared<Texture>(1, 1);
        Client().GetRemoteImage(name, "news", {&m_scope, [&](std::shared_ptr<Texture> got) {
                                                   called = true;
                                                   texture = std::move(got);
                                               }});
        EXPECT_TRUE(called) << name;
        EXPECT_EQ(texture, nullptr) << name;
        EXPECT_TRUE(TookError("Not a plain file name")) << name;
    }
    Client().PrecacheRemoteImage("../../escape", "news");
    RunFrames(5);
    EXPECT_FALSE(std::filesystem::exists(Platform::CacheFolder() / ".." / "escape.png"));
}

TEST_F(CentralGiftJourney, ACachedImageIsNotFetchedAgainButOneThatDoesNotDecodeIs) {
    // No news and no calendar, whose art would otherwise still be downloading when the images start failing.
    WriteContent("news.json", "{}");
    WriteContent("calendar.json", R"({"entries": []})");
    Boot();
    std::shared_ptr<Texture> first, second;
    Client().GetRemoteImage("calendarHidden", "news", {&m_scope, [&](std::shared_ptr<Texture> got) { first = got; }});
    WaitUntil([&] { return first != nullptr; });
    RunFrames(5);

    Server().SetFaults({.pathPrefix = "/images/", .status = 404});
    Client().GetRemoteImage("calendarHidden", "news", {&m_scope, [&](std::shared_ptr<Texture> got) { second = got; }});
    WaitUntil([&] { return second != nullptr; });
    EXPECT_EQ(second->Width(), first->Width()) << "from the cache, though the server has nothing";

    std::ofstream(GameOrvex::FileManager().GetFilePath(ZarnowCentralClient::REMOTE_IMAGE_CACHE, "calendarHidden"))
        << "not a picture";
    Server().ClearFaults();
    std::shared_ptr<Texture> third;
    Client().GetRemoteImage("calendarHidden", "news", {&m_scope, [&](std::shared_ptr<Texture> got) { third = got; }});
    WaitUntil([&] { return third != nullptr; });
    EXPECT_EQ(third->Width(), first->Width()) << "fetched again";
}

}  // namespace

namespace {

TEST_F(CentralClientJourney, NothingIsFetchedOrAppliedDuringARunAndWhatArrivedIsAppliedAfterIt) {
    WriteContent("gifts.json", "{}");
    WriteContent("news.json", "{}");
    Boot();
    WaitUntil(HasFetched);
    const auto canGo = [] {
        const Ref<GameStateHome> home = Game::State()->StateHome();
        return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
    };
    WaitUntil(canGo);

    // A fetch goes out at home, and its answer is slow enough to arrive during the run.
    WriteContent("news.json",
                 R"({"news": [{"seq": 4, "day": 0, "days": 91, "texts": [["en", "", "Hello", "", "", ""]]}]})");
    Server().SetFaults({.delay = std::chrono::milliseconds(2500)});
    Client().ForceServerUpdate();
    WaitUntil([] { return Client().IsFetchInProgress(); }, 1);
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID; });
    AwaitRealTime([] { return Client().HasAnswerWaiting(); });
    RunSeconds(2);
    EXPECT_EQ(Client().GetNews(), nullptr) << "the answer waits for the run to end";
    EXPECT_TRUE(Client().HasAnswerWaiting());

    Tap("pauseButton");
    Tap("quit");
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    Tap("resultsScreen/continue");
    WaitUntil([] { return Client().GetNews() != nullptr; });
    EXPECT_TRUE(IsHome());
}

}  // namespace
