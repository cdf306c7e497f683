#include <cstdio>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/text/WorldLabel.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/LeagueSettings.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UILeagueBase.h"
#include "leagues/ui/UiLeagueProfile.h"
#include "leagues/ui/UiWeeklyLeagueRow.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "platform/notifications/LocalNotifications.h"
#include "server/core/LoopbackServer.h"
#include "server/core/ServerStore.h"
#include "server/league/LeagueWeeks.h"
#include "services/consent/ConsentFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/StringTable.h"

namespace {

/// The leagues played against the local server, which runs inside the test and checks the access codes of this
/// profile's games service.
class LeagueJourney : public Journey {
protected:
    LeagueJourney()
        : m_server(LoopbackServerConfig{.content = PELLUNA_SERVER_CONTENT,
                                        .gamesServiceFolder = Platform::Games().Folder()}) {
        ReachServer(m_server.Port());
        SyncServerClock();
    }

    void SyncServerClock() { m_server.Clock().Set(ExtensionsTime::ToJsMillis(WallClock::UtcNow())); }

    /// The game's league settings name the server of this test; they are read afresh at every launch.
    void PointAtServer() {
        const Ref<LeagueSettings> settings = Resources::Load<LeagueSettings>(LeagueSettings::RESOURCE_PATH);
        for (auto& environment : settings->m_enviromentSettings) environment.serverAddress = m_server.Url() + "/league";
    }
    void RelaunchLeague(TimeSpan away = {}) {
        Quit();
        WallClock::Advance(away);
        SyncServerClock();
        PointAtServer();
        if (m_signedIn)
            Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
        Launch();
    }

    /// The games service signs in only once consent has been asked, so a sign-up needs the consent feature.
    static bool GamesServiceCanSignIn() {
        return std::ranges::any_of(FeatureList(),
                                   [](const FeatureType& type) { return *type.base == typeid(ConsentFeature); });
    }

    bool m_signedIn = true;

    /// A returning player for whom the league has opened, and who has been shown round the league page unless
    /// `toured` is false.
    void LaunchLeaguePlayer(bool signedIn = true, bool toured = true) {
        PointAtServer();
        // The league plays as the games service's account, which journeys leave signed out unless they say so.
        m_signedIn = signedIn;
        if (signedIn)
            Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", std::string(R"({"points": ["pressGo", "fishPanelAvailable", "decoPanelAvailable",)") +
                                   (toured ? R"("profileScreen", "leagues", "leaguesInfo", "leagueProfile"]})"
                                           : R"("profileScreen", "leagues"]})")}});
    }

    /// Through the name entry, with a name the server takes.
    void SignUp(const std::string& name = "Mira", bool toured = true) {
        LaunchLeaguePlayer(true, toured);
        WaitFor("dialogNameEntry/nameField");
        Tap("dialogNameEntry/nameField");
        Type(name);
        Tap("dialogNameEntry/ok");
        WaitFor("dialogNameEntry/success");
        Tap("dialogNameEntry/ok");
        WaitFor("leaguePage/rowTemplate");
        WaitUntil(LoggedIn);
    }
    /// Signed up, back from the league page, on a run's results with the league's table come up.
    void SignUpAndShowTheResultsTable() {
        SignUp();
        Tap("collectionPanel/back");
        WaitUntilGone("leaguePage/rowTemplate");
        Game::State()->SwitchState("RESULTS");
        WaitFor("resultsScreen/leagueMini/rowTemplate");
    }

    /// An hour into the next league week, logged in again and told that the last one has ended.
    void RelaunchAfterTheWeeksEnd() {
        const DateTime monday = DateTime::Epoch().AddMilliseconds(static_cast<double>(
            LeagueWeeks::WeekStartMs(LeagueWeeks::WeekOf(ExtensionsTime::ToJsMillis(WallClock::UtcNow())) + 1)));
        RelaunchLeague(monday - WallClock::UtcNow() + TimeSpan::FromHours(1));
        WaitUntil([] { return LoggedIn() && League().Events().GetEventByType<EventLeagueReset>(); }, 60);
    }

    static LeagueManagerFeature& League() { return *Game::WeeklyLeague(); }
    /// The first row of the league page that a finger can reach: the player's own, or else a rival's.
    static Ref<UiWeeklyLeagueRow> RowInReach(bool own) {
        const Ref<SceneObject> page = Find("leaguePage");
        const Ref<UILeagueBase> league = page ? page->GetComponent<UILeagueBase>() : nullptr;
        if (!league) return nullptr;
        for (const Ref<UiWeeklyLeagueRow>& row : league->Rows()) {
            if (row->GetProfile() && League().IsLocalPlayer(row->UserId()) == own && Sight::TouchPoint({row->Owner()}))
                return row;
        }
        return nullptr;
    }
    /// False while no game runs, as between a quit and a relaunch.
    static bool LoggedIn() { return Game::Instance() && Game::WeeklyLeague() && Game::WeeklyLeague()->IsLoggedIn(); }

    LoopbackServer m_server;
};

// Once the name is taken, only OK is left on the name entry, and the back key presses it as it does on any dialog
// that asks nothing more: the league's table comes up.
TEST_F(LeagueJourney, TheBackKeyClosesTheNameEntryOnceTheNameIsTaken) {
    LaunchLeaguePlayer();
    WaitFor("dialogNameEntry/nameField");
    PressBack();
    RunSeconds(0.5);
    EXPECT_TRUE(IsVisible("dialogNameEntry/nameField")) << "before a name is taken the key does nothing";
    Tap("dialogNameEntry/nameField");
    Type("Mira");
    Tap("dialogNameEntry/ok");
    WaitFor("dialogNameEntry/success");
    RunSeconds(0.5);
    PressBack();
    WaitFor("leaguePage/rowTemplate");
    EXPECT_FALSE(IsVisible("dialogNameEntry/success"));
    WaitUntil(LoggedIn);
}

// The note under the name, that other swimmers will see it, stands clear above OK in an upright window and a wide one.
TEST_F(LeagueJourney, TheNoteOnWhoSeesTheNameStandsClearOfOk) {
    for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Resize(size.x, size.y);
        LaunchLeaguePlayer();
        WaitFor("dialogNameEntry/nameField");
        RunSeconds(1);
        Screenshot(fmt::format("leagues/nameNote-{}x{}", size.x, size.y));
        const Ref<SceneObject> note = Find("dialogNameEntry/notice");
        ASSERT_TRUE(note);
        const Rect box = Sight::ScreenBox(*note);
        const Ref<Label> label = note->GetComponent<Label>();
        const Vec2 scale = box.Size() / RectTransform::Of(note)->Rect().Size();
        const float wordsFoot = box.y + label->Layout().Min().y * scale.y;
        const Rect ok = Sight::ScreenBox(*Find("dialogNameEntry/ok"));
        const float unit = std::min(float(size.x) / 720, float(size.y) / 1280);
        EXPECT_GT(wordsFoot - (ok.y + ok.height), 8 * unit) << "pixels between the note's last line and OK";
        Quit();
    }
}

}  // namespace

TEST_F(LeagueJourney, WithoutAGamesServiceSignInTheSignUpEndsInTheLoginErrorAndWaitsADay) {
    Platform::Games().SetAnswers(LocalGamesService::Answers::FAIL);
    LaunchLeaguePlayer(false);
    WaitFor("dialogNameEntry/nameField");
    Screenshot("leagues/signUp");
    Tap("dialogNameEntry/flagButton");
    WaitFor("dialogNameEntry/picker");
    Screenshot("leagues/flags");
    Tap("dialogNameEntry/flags/flagButton");
    Tap("dialogNameEntry/ok");
    WaitUntilGone("dialogNameEntry/picker");
    Tap("dialogNameEntry/nameField");
    Type("Mira");
    Tap("dialogNameEntry/ok");
    WaitFor("dialog/buttons/no", 40);
    RunSeconds(1);
    Screenshot("leagues/authError");
    // Without consent the games service never signs in, and its wait for a code runs out.
    (void)TookError("GetAuthTokenInfo");
    EXPECT_EQ(League().LoginStateCurrent(), LeagueManagerFeature::LoginState::REGISTER_FAILED);
    EXPECT_TRUE(League().HadAuthFailure());
    EXPECT_FALSE(League().CanAutoRetryRegistration()) << "The sign-up is offered again a day later.";
    RunSeconds(1);
    Tap("dialog/buttons/ok");
    WaitUntilGone("dialog/buttons/ok");

    RelaunchLeague(TimeSpan::FromHours(2));
    RunSeconds(10);
    EXPECT_FALSE(Find("dialogNameEntry/nameField")) << "Not before the day is out.";

    // The league's banner still lets the player try again by hand: it tells of the trouble signing in, over the games
    // service's mark.
    const Ref<GameStateHome> home = Game::State()->StateHome();
    WaitUntil(
        [&] { return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition(); });
    const Ref<SceneObject> banner = Game::Aquarium()->LeaguePiece()->Owner()->Find("banner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->Find("gsInfo")->ActiveInHierarchy());
    home->SetCameraTarget(banner->Position2D() - Vec2(0, 1.5f), false);
    RunSeconds(1.5);
    Screenshot("leagues/bannerSignIn");
    home->EnterLeaguesFromBanner();
    WaitFor("dialogNameEntry/nameField");
}

// A league server that answers the sign-up with an error is told of in a dialog whose one button reads OK in the
// player's language, not the name of its text.
TEST_F(LeagueJourney, ASignUpThatTheServerFailsIsToldInADialogThatReadsOk) {
    m_server.SetFaults({.pathPrefix = "/league", .status = 500});
    Platform::Device().SetOnlineOverride(true);
    LaunchLeaguePlayer();
    WaitFor("dialogNameEntry/nameField");
    Tap("dialogNameEntry/nameField");
    Type("Mira");
    Tap("dialogNameEntry/ok");
    WaitUntil([] { return IsVisible("dialog/buttons/ok") && !IsVisible("dialogNameEntry/nameField"); }, 40);
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialog/titleText"), StringTable::Localise("GAME/ERROR_LOGGING_IN_TITLE"));
    EXPECT_EQ(TextOf("dialog/buttons/ok"), StringTable::Localise("GAME/OK"));
    Screenshot("leagues/serverError");
    EXPECT_TRUE(TookError("Got Error Logging in"));
    (void)TookError("Promise got error");
    Tap("dialog/buttons/ok");
    WaitUntilGone("dialog/buttons/ok");
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(LeagueJourney, SigningUpWithANameAndFlagShowsTheTableAndARelaunchLogsInUnaided) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    LaunchLeaguePlayer();
    WaitFor("dialogNameEntry/nameField");
    Tap("dialogNameEntry/nameField");
    Type("Stupid Fish");
    Tap("dialogNameEntry/ok");
    WaitFor("dialogNameEntry/invalid");
    EXPECT_EQ(TextOf("dialogNameEntry/invalid"), "That name can't be used. Try another!");
    Screenshot("leagues/badName");
    Tap("dialogNameEntry/nameField");
    PressKey(Key::SELECT_ALL);
    PressKey(Key::BACKSPACE);
    Type("Mira");
    Tap("dialogNameEntry/ok");
    WaitFor("dialogNameEntry/success");
    EXPECT_TRUE(TookError("Got Error Logging in"));
    EXPECT_TRUE(TookError("Promise got error"));
    Tap("dialogNameEntry/ok");

    WaitFor("leaguePage/rowTemplate");
    RunSeconds(2);
    Screenshot("leagues/table");
    // The table reaches down to the collection's tabs and back button at the foot, with no empty band under them.
    ExpectThePageReachesTheTabsAtTheFoot("leaguePage/table");
    // The page stands alone: the tank, its backdrop and its fish rest behind it, and the top bar is away.
    EXPECT_FALSE(Game::Aquarium()->Owner()->ActiveSelf());
    EXPECT_FALSE(Game::AquariumBackground()->Owner()->ActiveSelf());
    EXPECT_FALSE(IsVisible("homeScreen/topBar/shells"));
    // The player's row is in view; the promotion zone's marker is above, under the rows that go up.
    for (const float pixels : {700.0f, -700.0f}) {
        if (IsVisible("leaguePage/promotionMarker")) break;
        DragBy("leaguePage/table", Vec2(0, pixels));
        RunSeconds(1);
    }
    WaitFor("leaguePage/promotionMarker");
    Screenshot("leagues/promotionZone");
    EXPECT_TRUE(League().IsLoggedIn());
    EXPECT_EQ(League().LocalDisplayName(), "Mira");

    RelaunchLeague();
    WaitUntil(LoggedIn, 60);
    EXPECT_EQ(League().LocalDisplayName(), "Mira");

    // At home the league's banner shows the week's XP behind its animated icon, never the icon's token.
    const auto xpLabel = [] {
        const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
        const Ref<LeagueAquariumPiece> piece = aquarium ? aquarium->LeaguePiece() : nullptr;
        const Ref<SceneObject> xp = piece ? piece->Owner()->Find("banner/xp") : nullptr;
        return xp ? xp->GetComponent<WorldLabel>() : nullptr;
    };
    WaitUntil([&] { return xpLabel() && xpLabel()->Text().find("<sprite name=xp_") != std::string::npos; }, 60);
    const Ref<WorldLabel> xp = xpLabel();
    const Ref<SceneObject> banner = xp->Owner()->Parent();
    EXPECT_EQ(xp->Text().find(LeagueLooks::XP_SYMBOL), std::string::npos) << xp->Text();
    // The banner and its words hang in front of the water, whose ink would wash them out in the brighter skins.
    for (const Ref<Renderer>& part : banner->GetComponentsInChildren<Renderer>(true)) {
        EXPECT_GT(SortingLayers::Rank(part->SortingLayerId()), SortingLayers::Rank(SortingLayers::NameToId("Fluid")))
            << part->Owner()->Name() << " on " << part->SortingLayerName();
    }
    const Ref<GameStateHome> home = Game::State()->StateHome();
    WaitUntil(
        [&] { return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition(); });
    home->SetCameraTarget(banner->Position2D() - Vec2(0, 1.5f), false);
    RunSeconds(1.5);
    Screenshot("leagues/banner");
}

// The first look at the table is a tour of it, a bubble at a time, and the next look a lesson on the players' cards:
// each bubble goes with a tap, and the page is the player's again once they are over.
TEST_F(LeagueJourney, ThePagesToursEndAsTheirWordsAreTappedAway) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp("Mira", false);
    const auto showingHint = [] {
        for (const Ref<SceneObject>& panel : Sight::Match("hints")) {
            const Ref<UIHintsPanel> hints = panel->GetComponent<UIHintsPanel>();
            for (const Ref<UIHint>& hint : hints ? hints->Hints() : std::vector<Ref<UIHint>>{})
                if (hint->IsShowing()) return hint;
        }
        return Ref<UIHint>();
    };
    std::vector<std::string> seen;
    for (int bubbles = 0; bubbles < 4 && !Game::Onboarding().HasTriggered("leaguesInfo"); ++bubbles) {
        WaitUntil([&] { return showingHint() || Game::Onboarding().HasTriggered("leaguesInfo"); });
        if (!showingHint()) break;
        seen.push_back(showingHint()->Owner()->Name());
        if (bubbles == 0) Screenshot("leagues/tour");
        RunSeconds(0.5);
        TapAt(Sight::ScreenBox(*showingHint()->Owner()->FindDescendant("bubble")).Center());
        RunSeconds(0.5);
    }
    WaitUntil([] { return Game::Onboarding().HasTriggered("leaguesInfo"); });
    EXPECT_EQ(seen.front(), "leagues0");
    EXPECT_EQ(seen.back(), "leagues3");
    Tap("collectionPanel/back");
    WaitUntilGone("leaguePage/rowTemplate");
    EXPECT_TRUE(Game::Aquarium()->Owner()->ActiveSelf()) << "the tank is back once the page has gone";

    // The next look, on the page that the collection opens at since it was the last one seen: a bubble on the
    // player's own card, and one on a rival's, each opening the card it points at.
    Tap("homeScreen/collection");
    for (const char* hint : {"leagueProfile0", "leagueProfile1"}) {
        WaitUntil([&] { return showingHint() && showingHint()->Owner()->Name() == hint; });
        RunSeconds(0.5);
        const Ref<UIHint> shown = showingHint();
        ASSERT_FALSE(shown->HighlightedObjects().empty());
        Tap(shown->HighlightedObjects().front()->Owner());
        WaitUntil([] { return Game::Ui()->LeagueProfile()->IsShowing(); });
        // The card pops up, and its buttons answer once it has.
        RunSeconds(0.5);
        Screenshot(std::string("leagues/") + (hint == std::string("leagueProfile1") ? "rivalsCard" : "ownCard"));
        Tap("leagueProfile/done");
        WaitUntil([] { return !Game::Ui()->LeagueProfile()->IsShowing(); });
    }
    WaitUntil([] { return Game::Onboarding().HasTriggered("leagueProfile"); });
    RunSeconds(1);
    EXPECT_FALSE(showingHint());
}

TEST_F(LeagueJourney, TheResultsShowTheTableToAPlayerOfTheLeagueAndSayWhyWhenTheyCannot) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUpAndShowTheResultsTable();
    // The tap to go home waits for the table to settle.
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    EXPECT_FALSE(IsVisible("resultsScreen/leagueError"));
    RunSeconds(1);
    Screenshot("results/leagueTable");
    Tap("resultsScreen/continue");
    WaitUntil([] { return Game::State()->CurrentState()->GetId() == "HOME"; });

    // Signed out of the games service, the league cannot be reached: the results say so in the table's place.
    m_signedIn = false;
    Platform::Games().SetAnswers(LocalGamesService::Answers::FAIL, LocalGamesService::Operation::SIGN_IN);
    RelaunchLeague();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    const Ref<GameStateHome> home = Game::State()->StateHome();
    WaitUntil(
        [&] { return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition(); });
    ASSERT_TRUE(League().HasRegistered());
    ASSERT_FALSE(League().IsLoggedIn());
    Game::State()->SwitchState("RESULTS");
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    ASSERT_TRUE(IsVisible("resultsScreen/leagueError/text"));
    EXPECT_EQ(TextOf("resultsScreen/leagueError/text"),
              "We can't reach the leagues. Check your connection and try again.");
    EXPECT_FALSE(IsVisible("resultsScreen/leagueMini"));
    RunSeconds(1);
    Screenshot("results/leagueUnreachable");
}

// The results' table stands whole between the run's counts above it and the prompt to go on below it, in every shape
// a player holds.
using LeagueResultsInEachShape = InEachShape<LeagueJourney>;
TEST_P(LeagueResultsInEachShape, TheResultsTableStandsBetweenTheCountsAndThePromptToGoOn) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    ResizeToShape();
    SignUpAndShowTheResultsTable();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    RunSeconds(1);
    const Rect table = Sight::ScreenBox(*WaitFor("resultsScreen/leagueMini"));
    const Rect counts = Sight::ScreenBox(*WaitFor("resultsScreen/stats"));
    const Rect pill = Sight::ScreenBox(*WaitFor("resultsScreen/tapToContinue/pill"));
    std::printf("%s: the table from %.1f to %.1f, the pill's top at %.1f, the counts' foot at %.1f\n",
                ShapeName().c_str(), table.y, table.y + table.height, pill.y + pill.height, counts.y);
    EXPECT_LE(pill.y + pill.height, table.y) << "the prompt to go on runs into the table";
    EXPECT_LE(table.y + table.height, counts.y) << "the table runs into the counts";
    EXPECT_GE(table.x, 0.0f);
    EXPECT_LE(table.x + table.width, float(Shape().x));
    Screenshot("results/leagueTable-" + ShapeName());
}
INSTANTIATE_TEST_SUITE_P(Windows, LeagueResultsInEachShape,
                         testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(720, 1280), Vec2Int(960, 540),
                                         Vec2Int(768, 1024)),
                         ShapeTestName);

// A lesson that stands over the results keeps the league's table from being drawn, and with it the change of place
// that the table waits to show. The tap to go home still comes, and goes home.
TEST_F(LeagueJourney, TheResultsLetThePlayerGoHomeWhenALessonKeepsTheTableFromBeingDrawn) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    Tap("collectionPanel/back");
    WaitUntilGone("leaguePage/rowTemplate");
    const LeagueSnapshot::Ptr table = League().GetCurrentLeagueState();
    ASSERT_TRUE(table);
    auto change = std::make_shared<EventPlacingChange>();
    change->tablePrev = LeagueSnapshot::CreateAsCopy(&League(), *table);
    change->tableNow = LeagueSnapshot::CreateAsCopy(&League(), *table);
    League().Events().AddEvent(change);
    Game::Ui()->SetShowingHint(true);
    Game::State()->SwitchState("RESULTS");
    WaitUntil([] { return CanTap("resultsScreen/continue"); }, 10);
    Game::Ui()->SetShowingHint(false);
    Tap("resultsScreen/continue");
    WaitUntil([] { return Game::State()->CurrentState()->GetId() == "HOME"; });
}

TEST_F(LeagueJourney, TheResultsOfARunAfterTheWeeksEndSayTheWeekHasEndedInTheTablesPlace) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    Tap("collectionPanel/back");
    WaitUntilGone("leaguePage/rowTemplate");

    RelaunchAfterTheWeeksEnd();
    WaitUntil([] { return Game::Instance()->IsInited() && Game::State()->CurrentStateID() == "HOME"; });
    // The week waits to be claimed on the league page; until then a run's XP has no table to go to.
    Game::State()->SwitchState("RESULTS");
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    ASSERT_TRUE(IsVisible("resultsScreen/leagueError/text"));
    EXPECT_EQ(TextOf("resultsScreen/leagueError/text"), "This week's league has ended.");
    EXPECT_FALSE(IsVisible("resultsScreen/leagueMini"));
    RunSeconds(1);
    Screenshot("results/leagueEnded");
}

TEST_F(LeagueJourney, TheWeeksEndOffersOneClaimThatPaysOnceAndANewTableFollows) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    // The player had a fine week: the best score of the table, and the most XP.
    m_server.Store().Query("UPDATE league_users SET weekXp = 90000, weekEvs = ?",
                           {std::string(R"([{"id":"gc","s":[3,60000,90000]}])")});
    const int gems = Game::Inventory()->GetCurrency("GM");

    Tap("collectionPanel/back");
    WaitUntilGone("leaguePage/rowTemplate");

    RelaunchAfterTheWeeksEnd();
    // Coming home, the clam remarks on the week gone by, and then the league page opens by itself.
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble") || CanTap("leaguePage/claimButton"); }, 60);
    if (IsVisible("homeScreen/clamPanel/chat/bubble")) {
        RunSeconds(1.5);
        Screenshot("leagues/rolloverChat");
    }
    for (int taps = 0; taps < 12 && !CanTap("leaguePage/claimButton"); ++taps) {
        RunSeconds(0.6);
        if (IsVisible("homeScreen/clamPanel/chat/bubble")) TapAt(At(0.5f, 0.2f));
    }
    // A week's end that arrives after the home has settled waits on the league page for the next visit.
    if (!CanTap("leaguePage/claimButton")) Tap("homeScreen/collection");
    WaitFor("leaguePage/claimButton");
    RunSeconds(2);
    Screenshot("leagues/claim");
    Tap("leaguePage/claimButton");
    int dialogs = 0;
    while (dialogs < 6) {
        WaitUntil([] { return CanTap("dialogLeague/ok") || CanTap("leaguePage/infoButton"); }, 60);
        if (!CanTap("dialogLeague/ok")) break;
        // Its buttons wake when its show has ended.
        RunSeconds(1);
        if (dialogs == 0) Screenshot("leagues/result");
        Tap("dialogLeague/ok");
        WaitUntilGone("dialogLeague/ok");
        ++dialogs;
    }
    EXPECT_EQ(dialogs, 3) << "The placing, the week's best score and the promotion.";
    WaitUntil(
        [] {
            return League().IsLoggedIn() && League().GetCurrentLeagueState() &&
                   League().GetCurrentLeagueState()->GetLeagueRank() == 1;
        },
        60);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 25 + 10);
    WaitFor("leaguePage/rowTemplate", 60);
    RunSeconds(2);
    Screenshot("leagues/newWeek");
    // The clam called the player's fish up beside it for its remark; back from the league page the fish swims round
    // the tank again.
    Tap("collectionPanel/back");
    WaitUntil(AtHome, 60);
    ExpectTheFishSwimsOn();

    RelaunchLeague();
    WaitUntil(LoggedIn, 60);
    RunSeconds(5);
    EXPECT_FALSE(Find("leaguePage/claimButton")) << "A week is claimed once.";
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 35);
}

// A rival's card offers a report. The card goes before the question comes; a no brings it back as it was, and a yes
// brings it back with the name that the league now shows for that player and without the report button.
TEST_F(LeagueJourney, AReportAsksOnceTheCardHasGoneAndTheCardComesBackAfterTheAnswer) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    RunSeconds(1);
    const Ref<UiWeeklyLeagueRow> rival = RowInReach(false);
    ASSERT_TRUE(rival) << "a rival's row is in reach";
    const Ref<UiLeagueProfile> card = Game::Ui()->LeagueProfile();
    const auto openCard = [&] {
        Tap(rival->Owner());
        WaitUntil([&] { return card->IsShowing(); });
        RunSeconds(0.5);
    };
    openCard();
    const std::string name = TextOf("leagueProfile/displayName");
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(IsVisible("leagueProfile/report"));
    EXPECT_FALSE(IsVisible("leagueProfile/edit")) << "a rival's card cannot be edited";

    Tap("leagueProfile/report");
    WaitFor("dialog/buttons/no");
    EXPECT_FALSE(card->IsShowing()) << "the card has gone before the question comes";
    RunSeconds(0.6);
    Screenshot("leagues/reportQuestion");
    Tap("dialog/buttons/no");
    WaitUntil([&] { return card->IsShowing(); });
    RunSeconds(0.5);
    EXPECT_EQ(TextOf("leagueProfile/displayName"), name);
    EXPECT_TRUE(IsVisible("leagueProfile/report"));

    Tap("leagueProfile/report");
    WaitFor("dialog/buttons/no");
    RunSeconds(0.6);
    Tap("dialog/buttons/ok");
    // The question goes, and a word that the player is now shown under another name follows.
    WaitUntilGone("dialog/buttons/no");
    WaitFor("dialog/buttons/ok");
    RunSeconds(0.6);
    Tap("dialog/buttons/ok");
    WaitUntil([&] { return card->IsShowing(); });
    RunSeconds(0.5);
    EXPECT_NE(TextOf("leagueProfile/displayName"), name) << "the reported name is no longer shown";
    EXPECT_FALSE(IsVisible("leagueProfile/report"));
    Screenshot("leagues/reportedCard");
    Tap("leagueProfile/done");
    WaitUntil([&] { return !card->IsShowing(); });
}

// The player's own card offers an edit. The name entry comes once the card has gone, with the two fish to choose
// between clear of the notice under them, and a cancel brings the card back.
TEST_F(LeagueJourney, AnEditOpensTheNameEntryOnceTheCardHasGoneAndACancelBringsTheCardBack) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    RunSeconds(1);
    const Ref<UiWeeklyLeagueRow> own = RowInReach(true);
    ASSERT_TRUE(own) << "the player's row is in reach";
    const Ref<UiLeagueProfile> card = Game::Ui()->LeagueProfile();
    Tap(own->Owner());
    WaitUntil([&] { return card->IsShowing(); });
    RunSeconds(0.5);
    Tap("leagueProfile/edit");
    WaitFor("dialogNameEntry/fishChoice");
    EXPECT_FALSE(card->IsShowing()) << "the card has gone before the name entry comes";
    RunSeconds(0.6);
    const Rect fish = Sight::ScreenBox(*Find("dialogNameEntry/fishChoice"));
    const Rect notice = Sight::ScreenBox(*Find("dialogNameEntry/notice"));
    EXPECT_FALSE(fish.Overlaps(notice)) << "the fish stand clear of the notice";
    Screenshot("leagues/editProfile");
    Tap("dialogNameEntry/cancel");
    WaitUntil([&] { return card->IsShowing(); });
    RunSeconds(0.5);
    EXPECT_TRUE(IsVisible("leagueProfile/edit"));
}

TEST_F(LeagueJourney, ARivalWhoseFishFlagOrNameIsHostileTextIsShownHarmlessly) {
    LaunchLeaguePlayer();
    WaitUntil([] { return Game::Instance() && Game::Inventory() && Game::Ui(); });
    const std::string starting = Game::Inventory()->GetStartingFish()->ItemId;
    struct Case {
        std::string customData, fish;
    };
    for (const Case& test :
         {Case{R"({"currFish":"pufferSun"})", "pufferSun"}, Case{R"({"currFish":"../../ui/icon/gem"})", starting},
          Case{R"({"currFish":"pipeBend"})", starting}, Case{"{not json", starting}, Case{"", starting}}) {
        EXPECT_EQ(LeagueLooks::LeagueFishOf(test.customData), test.fish) << test.customData;
    }
    const Ref<Sprite> placeholder = LeagueLooks::FlagSprite("XX");
    for (const std::string flag : {"../Flags/GB", "gb", "G", "GBR", ""})
        EXPECT_EQ(LeagueLooks::FlagSprite(flag), placeholder) << flag;
    EXPECT_NE(LeagueLooks::FlagSprite("GB"), placeholder);

    const Ref<UiWeeklyLeagueRow> row = Instantiate(Resources::Require<UiWeeklyLeagueRow>("leagueRow"));
    UserProfileData rival;
    rival.id = "r1";
    rival.displayName = "<color=#ff0000><size=200>Boss</size>";
    rival.flag = "../../x";
    row->SetProfileInfo(&rival);
    const Ref<Label> name = row->Owner()->Find("name")->GetComponent<Label>();
    EXPECT_FALSE(name->IsRichText()) << "A name is drawn as typed, never read as tags.";
    EXPECT_EQ(name->Text(), rival.displayName);
    EXPECT_EQ(row->Owner()->Find("flag")->GetComponent<Image>()->Sprite(), placeholder);
}

TEST_F(LeagueJourney, LeavingTheGameSchedulesTheWeeksEndAndThreeHoursBeforeItAReminder) {
    if (!GamesServiceCanSignIn()) GTEST_SKIP() << "The games service cannot sign in without the consent feature.";
    SignUp();
    NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
    ASSERT_TRUE(notifications);
    notifications->SetNotificationState(NotificationState::ACCEPTED);
    const auto pending = [](int id) -> std::optional<LocalNotifications::Scheduled> {
        for (const LocalNotifications::Scheduled& scheduled : LocalNotifications::Instance().Pending())
            if (scheduled.id == id) return scheduled;
        return std::nullopt;
    };
    // Within waking hours, to the second.
    const auto expectFiresIn = [](const LocalNotifications::Scheduled& scheduled, DateTime now, TimeSpan in) {
        const DateTime due = now + NotificationFeature::AdjustPushToReasonableTime(now, in);
        EXPECT_LT(std::abs((scheduled.fireTime - due).TotalSeconds()), 1.5) << scheduled.id;
    };
    const auto leave = [&] {
        LeaveApp();
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    };
    const TimeSpan left = League().GetLeagueTimeRemaining();
    ASSERT_GT(left, TimeSpan::FromHours(6));

    DateTime now = WallClock::LocalNow();
    leave();
    const std::optional<LocalNotifications::Scheduled> ended = pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDED);
    const std::optional<LocalNotifications::Scheduled> soon =
        pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDING_SHORT);
    ASSERT_TRUE(ended && soon);
    EXPECT_EQ(ended->title, "See the league");
    EXPECT_EQ(ended->text, "The league is over. Come and see how you did!");
    expectFiresIn(*ended, now, left);
    EXPECT_EQ(soon->title, "See the league");
    EXPECT_EQ(soon->text, "The league ends soon. Time for one last swim!");
    expectFiresIn(*soon, now, left - TimeSpan::FromHours(3));
    EXPECT_FALSE(pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDING_LONG)) << "The long reminder stays quiet.";

    // Two hours before the end only the end is still to come.
    ReturnToApp(left - TimeSpan::FromHours(2));
    SyncServerClock();
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
    now = WallClock::LocalNow();
    const TimeSpan lastHours = League().GetLeagueTimeRemaining();
    leave();
    ASSERT_TRUE(pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDED));
    expectFiresIn(*pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDED), now, lastHours);
    EXPECT_FALSE(pending(LeagueManagerFeature::NOTIFY_ID_LEAGUE_ENDING_SHORT));
}
