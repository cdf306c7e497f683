#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumHermee.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "live/gifts/GiftManager.h"
#include "live/gifts/ui/GiftingPanel.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "platform/storage/PreferenceStore.h"

namespace {

/// Two players of one machine, each with a profile of their own, who give each other gifts through links, as they
/// would: the link is copied from the share sheet and opened with the game, which starts with it or, when it runs
/// already, is handed it by the second launch.
class GiftLinkJourney : public LiveJourney {
protected:
    /// The server's own welcome present would put its dialog over everything.
    GiftLinkJourney() { RemoveContent("gifts.json"); }

    static GiftManager& Gifts() { return Game::GiftManager(); }
    /// What the game says as it tries the links that it has been handed.
    static constexpr const char* TRIED = "Gifting : Processing deep links";

    /// A player who knows the mailbox and has opened it before.
    static Preferences KnowsTheMailbox() {
        Preferences prepared = ReturningPlayer();
        prepared["ONBOARDING"] =
            R"({"points": ["pressGo", "firstStartup", "volcano", "mailboxAppear", "mailboxTutorial",
                           "mailboxPressedSend"]})";
        return prepared;
    }

    static bool Playable() {
        return Game::Instance() && Game::Instance()->IsInited() && Game::State() &&
               Game::State()->CurrentStateID() == "HOME" && AtHome();
    }

    /// Home, past whatever the clam has to say first: a gift of a fish makes two, and the clam says what that means.
    void ComeHome() {
        WaitUntil([] {
            return Game::Instance() && Game::Instance()->IsInited() && Game::State() &&
                   Game::State()->CurrentStateID() == "HOME";
        });
        SettleHome();
    }

    void BootWithServer(const Preferences& prepared = {}, const std::string& link = "") {
        link.empty() ? Launch(prepared) : LaunchWithLink(link, prepared);
        UseServer();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Game::State(); });
    }

    struct Launched {
        int exitCode = -1;
        std::string printed;
    };
    /// Runs the game's own program on this profile with the link, as the desktop does when the player opens one, and
    /// waits for it to end. It should only hand the link on; a game that it started instead is stopped.
    Launched OpenWithTheGame(const std::string& link) {
        const std::filesystem::path output = ProfileFolder() / "secondLaunch.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::string program = PELLUNA_EXECUTABLE, profileOption = "--profile", profile = ProfileFolder().string(),
                    linkText = link;
        char* arguments[] = {program.data(), profileOption.data(), profile.data(), linkText.data(), nullptr};
        pid_t child = 0;
        Launched launched;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return launched;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                ADD_FAILURE() << "the second launch did not end: it started a game of its own";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        launched.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream printed;
        printed << std::ifstream(output).rdbuf();
        launched.printed = printed.str();
        return launched;
    }

    /// The link that the last share put in the share sheet's folder, as the player copies it from there.
    static std::string SharedLink() {
        std::filesystem::path newest;
        for (const auto& entry : std::filesystem::directory_iterator(ShareSheet::Folder())) {
            if (newest.empty() || entry.last_write_time() >= std::filesystem::last_write_time(newest))
                newest = entry.path();
        }
        std::stringstream text;
        text << std::ifstream(newest).rdbuf();
        std::smatch link;
        const std::string shared = text.str();
        if (!std::regex_search(shared, link, std::regex(R"(https://\S+)"))) return "";
        return link.str();
    }

    /// Scrolls the aquarium down to the mailbox, as a player looks for it, and taps the hermit on it.
    void TapTheHermit() {
        const Ref<AquariumHermee> hermee = Game::Aquarium()->Hermee();
        ASSERT_TRUE(hermee && hermee->Owner()->ActiveInHierarchy());
        // The mailbox stands at the tank's side: the aquarium is swiped sideways to bring it to the middle.
        const auto offCentre = [&] { return ScreenPointOf(hermee->Owner()->Position()).x / Screen::Size().x - 0.5f; };
        for (int swipes = 0; swipes < 6 && std::abs(offCentre()) > 0.2f; ++swipes) {
            const float towards = offCentre() < 0 ? 0.3f : -0.3f;
            Press(At(0.5f - towards / 2, 0.6f));
            MoveTo(At(0.5f + towards / 2, 0.6f), 0.4);
            RunSeconds(0.2);
            Release();
            RunSeconds(1);
        }
        ASSERT_LT(std::abs(offCentre()), 0.2f) << "the mailbox can be brought into view";
        RunSeconds(1.1);
        // Something drifting down over the mailbox may take the tap for itself, as it would a player's.
        for (int tries = 0; tries < 3 && Game::State()->CurrentStateID() == "HOME"; ++tries) {
            TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1.2f, 0)));
            RunSeconds(1);
        }
    }

    /// The player at home sends the day's gift from the mailbox, by taps, and copies its link.
    std::string SendTheDaysGift(const std::string& shot) {
        ComeHome();
        TapTheHermit();
        WaitFor("giftingPanel/send");
        RunSeconds(1);
        Tap("giftingPanel/send");
        WaitUntil([] { return Gifts().HasSentGiftToday(); });
        RunSeconds(1.5);
        if (!shot.empty()) Screenshot(shot);
        Tap("giftingPanel/close");
        WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
        return SharedLink();
    }

    /// The letter's own words, not those of a decoration that stands in its photo.
    static std::string LetterBody() {
        for (const Ref<SceneObject>& body : Sight::Match("giftingPanelThankYou/letter/body")) {
            if (body->Parent()->Name() == "letter") return InterfaceSight::TextIn(*body);
        }
        return "";
    }

    static std::string HomeState() {
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        return home ? home->GetCurrentHomeState() : "";
    }

    /// The lesson that the home shows in free play, if any.
    static Ref<UIHint> HomeLesson() {
        const Ref<GameStateHome> home = Game::State() && AtHome() ? Game::State()->StateHome() : nullptr;
        const Ref<UIHome> ui = home ? home->UiHome() : nullptr;
        return ui ? ui->ShowingHint() : nullptr;
    }
    static bool ClamSpeaks() {
        return IsVisible("homeScreen/clamPanel/chat/bubble") || IsVisible("homeScreen/clamPanel/thought");
    }

    /// A player reads the lesson and taps its words to put it away.
    void PutAwayTheLesson() {
        const Ref<UIHint> lesson = HomeLesson();
        ASSERT_TRUE(lesson);
        const Ref<SceneObject> bubble = lesson->Owner()->FindDescendant("bubble");
        ASSERT_TRUE(bubble);
        // It hears taps once it has popped up, not while it swells past its size and back.
        WaitUntil([&] { return !Tween::IsTweening(bubble.Get()) && bubble->LocalScale().x == 1; });
        TapAt(Sight::ScreenBox(*bubble).Center());
        WaitUntil([&] { return !lesson->IsShowing(); });
    }

    /// Plays on until the post has come, as a player who waits for it does: what the home has to say first on the way
    /// (a run's awards, the mission card, the clam's lines, its prize) is tapped through, and a lesson that the home
    /// shows is read and put away.
    void WaitForThePost(const std::function<bool()>& arrived, double seconds = 60) {
        const auto awards = [] { return IsVisible("awardPanel/tapToContinue") || MissionCardWaits(); };
        for (int asides = 0; asides < 12; ++asides) {
            WaitUntil(
                [&] {
                    return arrived() || HomeLesson() || ClamSpeaks() || awards() ||
                           IsVisible("homeScreen/clamPanel/info");
                },
                seconds);
            if (arrived()) return;
            if (HomeLesson()) {
                PutAwayTheLesson();
            } else if (ClamSpeaks()) {
                HearOutTheClam();
            } else if (awards()) {
                RunSeconds(0.5);
                TapAt(IsVisible("awardPanel/tapToContinue") ? At(0.5f, 0.5f) : At(0.5f, 0.2f));
                RunSeconds(0.6);
            } else {
                OpenTheClam();
            }
        }
        WaitUntil(arrived, seconds);
    }

    /// The hermit hops with news until the player touches the screen, which words over his head ask for.
    void TouchWhenTheHermitWaits(const char* state, const std::string& shot) {
        WaitForThePost([&] { return HomeState() == state; });
        RunSeconds(1.5);
        const std::string words = std::string("hints/") + UIHome::HERMEE_NEWS + "/bubble";
        EXPECT_TRUE(IsVisible(words)) << "the hermit waits with his news, and nothing says to tap him";
        EXPECT_EQ(TextOf(words), "Tap to open");
        if (!shot.empty()) Screenshot(shot);
        TapAt(At(0.5f, 0.5f));
        RunFrames(2);
        EXPECT_FALSE(IsVisible(words)) << "the touch that answers him puts the words away";
    }

    /// The received present, opened by a tap on its box, and what it gave presented.
    void OpenThePresent(const std::string& shot) {
        WaitFor("dialogGiftPanelReceived/present");
        RunSeconds(1);
        EXPECT_EQ(TextOf("dialogGiftPanelReceived/body"), "A friend sent you a gift!") << "Ana has no name here";
        if (!shot.empty()) Screenshot(shot);
        const int opened = Gifts().GetTotalGiftsReceived();
        Tap("dialogGiftPanelReceived/present");
        WaitUntil([&] { return Gifts().GetTotalGiftsReceived() == opened + 1; });
        EXPECT_FALSE(Gifts().HasPendingGifts());
        WaitFor("awardPanel/tapToContinue");
        RunSeconds(1);
        if (!shot.empty()) Screenshot(shot + "Prize");
        SettleHome();
    }
};

}  // namespace

TEST_F(GiftLinkJourney, TwoPlayersOfOneMachineGiveGiftsByTapsAndTheSenderIsPaidAndThanked) {
    // A fish or a decoration is 12 draws in 100, so a letter may take many days; 100 fail to bring one once in 350,000.
    constexpr int MOST_DAYS = 100;
    bool thanked = false;
    // The first two days are looked at, and the letter; the days between only wait for it.
    const auto shotOf = [](int day, const char* step) -> std::string {
        return day < 2 ? fmt::format("giftLinks/day{}{}", day, step) : "";
    };
    for (int day = 0; day < MOST_DAYS && !(thanked && day >= 2); ++day) {
        // Ana sends the day's gift and copies its link from the share sheet.
        if (day == 0) {
            BootWithServer(KnowsTheMailbox());
        } else {
            PlayAs("", TimeSpan::FromHours(23));
            BootWithServer();
        }
        const std::string link = SendTheDaysGift(shotOf(day, "AnaSends"));
        ASSERT_NE(link.find("https://gifts.pelluna.game/pelluna/?gift="), std::string::npos) << link;

        // Ben opens it with the game: the first time the game starts with it, later his running game is handed it.
        PlayAs("Ben", TimeSpan::FromMinutes(5));
        if (day == 0) {
            BootWithServer(KnowsTheMailbox(), link);
        } else {
            BootWithServer();
            ComeHome();
            const Launched second = OpenWithTheGame(link);
            EXPECT_EQ(second.exitCode, 0) << second.printed;
            EXPECT_EQ(second.printed, "The link went to the game that is already open.\n");
        }
        TouchWhenTheHermitWaits(GameStateHome::HomeState::HERMEE_READYFORGIFT, shotOf(day, "BensHermit"));
        OpenThePresent(shotOf(day, "BensPresent"));

        // On Ana's next visit the hermit has news: a letter when Ben's prize was a fish or a decoration, and always
        // the kickback for Ben's claim.
        PlayAs("", TimeSpan::FromHours(1));
        BootWithServer();
        const int gems = Game::Inventory()->GetCurrency("GM");
        WaitForThePost([] {
            const std::string state = HomeState();
            return state == GameStateHome::HomeState::HERMEE_READYFORTHANKYOU ||
                   state == GameStateHome::HomeState::HERMEE_READYFORKICKBACK;
        });
        const bool letter = HomeState() == GameStateHome::HomeState::HERMEE_READYFORTHANKYOU;
        TouchWhenTheHermitWaits(HomeState().c_str(), shotOf(day, "AnasHermit"));
        if (letter) {
            WaitFor("giftingPanelThankYou/ok");
            RunSeconds(3);
            Screenshot(fmt::format("giftLinks/day{}AnasLetter", day));
            EXPECT_EQ(TextOf("giftingPanelThankYou/greeting"), "Dear friend,");
            EXPECT_NE(LetterBody().find("Thank you for the present! I opened it and found a"), std::string::npos)
                << LetterBody();
            Tap("giftingPanelThankYou/ok");
            thanked = true;
        }
        WaitUntil([] { return Game::State()->CurrentStateID() == "GIFTINGPANEL"; });
        const Ref<GiftingPanel> panel = WaitFor("giftingPanel")->GetComponent<GiftingPanel>();
        RunSeconds(1);
        WaitUntil([&] { return panel->IsSettled(); }, 60);
        EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 1) << "Ben's claim is the day's first: 1 gem";
        if (day < 2) Screenshot(shotOf(day, "AnaIsPaid"));
        Tap("giftingPanel/close");
        WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    }
    EXPECT_TRUE(thanked) << "in " << MOST_DAYS << " days Ben never drew a fish or a decoration";
}

// The home holds the post back while a lesson shows, but only until the player has put it away: the player who opened
// the link need not follow the lesson, nor leave the home and come back, to be given the present.
TEST_F(GiftLinkJourney, ALinkThatComesWhileALessonShowsWaitsOnlyUntilThePlayerPutsTheLessonAway) {
    BootWithServer(KnowsTheMailbox());
    const std::string link = SendTheDaysGift("");

    // Ben has a second fish, so the clam shows him where his fish are kept.
    PlayAs("Ben", TimeSpan::FromMinutes(5));
    Preferences twoFish = KnowsTheMailbox();
    twoFish["OWNED_ITEMS"] = R"({"Items": [
        {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
        {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})";
    BootWithServer(twoFish);
    ComeHome();
    ASSERT_TRUE(HomeLesson());
    ASSERT_EQ(HomeLesson()->Owner()->Name(), "fishPanelAvailable");

    const int handed = TimesLogged("Gifting : onDeepLinkActivated Called");
    const Launched second = OpenWithTheGame(link);
    EXPECT_EQ(second.exitCode, 0) << second.printed;
    WaitUntil([&] { return TimesLogged("Gifting : onDeepLinkActivated Called") > handed; });
    // As long as the lesson speaks, nothing comes over it.
    RunSeconds(3);
    EXPECT_TRUE(HomeLesson());
    EXPECT_EQ(HomeState(), GameStateHome::HomeState::NORMAL);
    Screenshot("giftLinks/linkWaitsForTheLesson");

    PutAwayTheLesson();
    WaitUntil([] { return HomeState() == GameStateHome::HomeState::HERMEE_READYFORGIFT; }, 3);
    RunSeconds(1.5);
    Screenshot("giftLinks/hermitAfterTheLesson");
    TapAt(At(0.5f, 0.5f));
    OpenThePresent("");
}

// A friend's link is what brought a new player into the game, and its present is what they came for: it is given at
// their first return home, over the first lesson, rather than a whole run later with nothing to say it is there.
TEST_F(GiftLinkJourney, ANewPlayerWhomALinkBroughtIsGivenThePresentAtTheFirstReturnHome) {
    BootWithServer(KnowsTheMailbox());
    const std::string link = SendTheDaysGift("");

    // Cleo has never played: the link installs and starts the game.
    PlayAs("Cleo", TimeSpan::FromMinutes(5));
    KeepHomeLessons();
    LaunchWithLink(link, {{CONSENT_KEY, std::string(NEVER_ASKED)}});
    UseServer();
    for (int year = 0; year < 30; ++year) Tap("ageGateInitial/plus");
    Tap("ageGateInitial/ok");
    // Her first run, which teaches the steering, ends at home.
    WaitUntil([] { return Game::State() && Game::State()->CurrentStateID() == GameStateNormalGame::ID; }, 60);
    RunPilot pilot([this](int frames) { RunFrames(frames); });
    pilot.Fly(120, [] { return Game::State()->CurrentStateID() != GameStateNormalGame::ID; });
    pilot.Lift();
    RunPilot kamikaze([this](int frames) { RunFrames(frames); },
                      {.clearance = 0.3f, .pickupPull = 0, .seekHazards = true});
    kamikaze.Fly(60, [] { return Game::State()->CurrentStateID() != GameStateNormalGame::ID; });
    kamikaze.Lift();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; }, 30);

    // Home for the first time since the run: the present comes before she has been anywhere else.
    WaitUntil([] { return IsVisible("dialogGiftPanelReceived/present"); }, 45);
    EXPECT_EQ(Game::State()->CurrentStateID(), "HOME");
    EXPECT_TRUE(Game::Onboarding().ShouldTrigger("pressGo")) << "she has not been sent on her next run yet";
    RunSeconds(1);
    Screenshot("giftLinks/newPlayersPresent");
    Tap("dialogGiftPanelReceived/present");
    WaitUntil([] { return Gifts().GetTotalGiftsReceived() == 1; });
    EXPECT_FALSE(Gifts().HasPendingGifts());
    WaitFor("awardPanel/tapToContinue");
    RunSeconds(1);
    Screenshot("giftLinks/newPlayersPrize");
    TapAt(MiddleOf("awardPanel/tapToContinue"));
    // Then the lesson that sends her up again.
    WaitUntil([] { return HomeLesson() && HomeLesson()->Owner()->Name() == "pressGo"; }, 20);
    RunSeconds(1);
    Screenshot("giftLinks/newPlayersLessonAfterThePresent");
}

// A link handed over while the game is busy elsewhere, on its splash screen or in a run, is kept until the home is back
// and free, and then comes as any other: through the hermit.
TEST_F(GiftLinkJourney, ALinkHandedOverOnTheSplashScreenOrInARunComesOnceTheHomeIsBack) {
    BootWithServer(KnowsTheMailbox());
    const std::string link = SendTheDaysGift("");

    // Cleo's game is still on its splash screen when she opens Ana's link.
    PlayAs("Cleo", TimeSpan::FromMinutes(5));
    Launch(KnowsTheMailbox());
    UseServer();
    WaitUntil([] { return Game::Instance() && Game::State() && Game::State()->CurrentStateID() == "SPLASH"; });
    const Launched onTheSplash = OpenWithTheGame(link);
    EXPECT_EQ(onTheSplash.exitCode, 0) << onTheSplash.printed;
    EXPECT_EQ(onTheSplash.printed, "The link went to the game that is already open.\n");
    TouchWhenTheHermitWaits(GameStateHome::HomeState::HERMEE_READYFORGIFT, "giftLinks/cleosHermitAfterTheSplash");
    OpenThePresent("");

    // Ben is flying a run when he opens it.
    PlayAs("Ben", TimeSpan::FromMinutes(5));
    BootWithServer(KnowsTheMailbox());
    ComeHome();
    Tap("mainPanel/go");
    WaitUntil([] {
        const Ref<GameStateNormalGame> run = Game::State()->StateNormal();
        return Game::State()->CurrentStateID() == GameStateNormalGame::ID && run && run->CanPause();
    });
    const Launched inARun = OpenWithTheGame(link);
    EXPECT_EQ(inARun.exitCode, 0) << inARun.printed;
    RunSeconds(2);
    EXPECT_EQ(Game::State()->CurrentStateID(), GameStateNormalGame::ID) << "the run goes on";
    EXPECT_FALSE(IsVisible("dialogGiftPanelError")) << "nothing comes over the run";
    EXPECT_FALSE(Gifts().HasPendingGifts()) << "the link waits for the home";
    // He gives the run up and goes home.
    Tap("pauseButton");
    Tap("pauseScreen/quit");
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    Tap("resultsScreen/continue");
    TouchWhenTheHermitWaits(GameStateHome::HomeState::HERMEE_READYFORGIFT, "giftLinks/bensHermitAfterTheRun");
    OpenThePresent("");
}

// A gift that the server has given out is the player's from then on: it is on the disk as soon as the server's answer
// comes, and its prize as soon as it is opened, so that a game killed on the way loses neither.
TEST_F(GiftLinkJourney, AClaimedGiftAndThenItsPrizeAreOnTheDiskAtOnce) {
    BootWithServer(KnowsTheMailbox());
    const std::string link = SendTheDaysGift("");
    PlayAs("Ben", TimeSpan::FromMinutes(5));
    BootWithServer(KnowsTheMailbox(), link);
    const std::filesystem::path save = ProfileFolder() / "save.db";
    const auto onDisk = [&](const char* record) { return PreferenceStore::ReadBackupText(save, record).value_or(""); };
    WaitUntil("the server to give the gift out", [] { return Gifts().HasPendingGifts(); });
    const std::string claimed = GameOrvex::Save().GetStringValue(GiftState::SAVE_KEY);
    ASSERT_EQ(claimed.find(R"("m_pendingReceivedGift":[])"), std::string::npos) << claimed;
    EXPECT_EQ(onDisk(GiftState::SAVE_KEY), claimed) << "the claimed gift is not on the disk";

    TouchWhenTheHermitWaits(GameStateHome::HomeState::HERMEE_READYFORGIFT, "");
    WaitFor("dialogGiftPanelReceived/present");
    RunSeconds(1);
    Tap("dialogGiftPanelReceived/present");
    WaitUntil([] { return Gifts().GetTotalGiftsReceived() == 1; });
    for (const char* record : {GiftState::SAVE_KEY, "currencies", "OWNED_ITEMS"}) {
        EXPECT_EQ(onDisk(record), GameOrvex::Save().GetStringValue(record)) << record << " waits in memory";
    }
}

TEST_F(GiftLinkJourney, EveryBadLinkHandedToTheRunningGameGetsItsDialogAndChangesNothing) {
    BootWithServer(KnowsTheMailbox());
    const std::string anasLink = SendTheDaysGift("giftLinks/anaSendsForTheTable");
    const std::string anasGift = anasLink.substr(anasLink.find("?gift=") + 6);
    ASSERT_EQ(anasGift.size(), 64u);

    PlayAs("Ben", TimeSpan::FromMinutes(5));
    BootWithServer(KnowsTheMailbox(), anasLink);
    TouchWhenTheHermitWaits(GameStateHome::HomeState::HERMEE_READYFORGIFT, "giftLinks/tableBensHermit");
    OpenThePresent("giftLinks/tableBensPresent");
    const std::string ownLink = SendTheDaysGift("giftLinks/benSends");
    ASSERT_FALSE(ownLink.empty());

    const std::string invalid = "That gift link doesn't work. Ask your friend for a new one.";
    // Keys of the right length that hold a control character, from somebody who has given nothing today: the server
    // knows no such key.
    const std::string stranger = "5e1f0c2a9b8d4e7fa6c3b2d1e0f9a8b7";
    std::string bell = GiftManager::SHARE_LINK_BASE_URL + anasGift.substr(0, 32) + stranger;
    bell[bell.size() - 50] = '\a';
    const std::string newline =
        GiftManager::SHARE_LINK_BASE_URL + anasGift.substr(0, 10) + "\n" + anasGift.substr(11, 21) + stranger;
    struct Refusal {
        const char* what;
        std::string link;
        /// Empty: the link is not the game's, and is dropped without a word.
        std::string dialog;
    };
    const std::vector<Refusal> refusals = {
        {"garbled", "pelluna://gift/?gift=%%7Bnot%20a%20gift%7D&&==", invalid},
        {"no gift in it", "https://gifts.pelluna.game/pelluna/", invalid},
        {"over-long", GiftManager::SHARE_LINK_BASE_URL + std::string(40000, 'a'), invalid},
        {"a bell in the key", bell, invalid},
        {"a line break in the key", newline, invalid},
        // Well made, but of a key that the server never gave anybody.
        {"made up", GiftManager::SHARE_LINK_BASE_URL + std::string("0c1d2e3f4a5b4c6d8e7f9a0b1c2d3e4f") + stranger,
         invalid},
        {"replayed", anasLink, "This gift can't be opened. It may have been claimed already."},
        {"own", ownLink, "Nice try! That is your own gift."},
        {"foreign host", "https://gifts.example.org/pelluna/?gift=" + anasGift, ""},
        {"a file", "file:///etc/passwd", ""},
        {"a path", (ProfileFolder() / "save.db").string(), ""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        WaitUntil(Playable);
        const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");
        const int opened = Gifts().GetTotalGiftsReceived();
        const size_t linksOpened = Platform::Links().Recorded().size();
        const int tried = TimesLogged(TRIED);
        const Launched second = OpenWithTheGame(refusal.link);
        EXPECT_EQ(second.exitCode, 0) << second.printed;
        WaitForThePost([&] { return TimesLogged(TRIED) > tried; });
        if (refusal.dialog.empty()) {
            RunSeconds(1);
            EXPECT_FALSE(IsVisible("dialogGiftPanelError"));
        } else {
            WaitForThePost([] { return IsVisible("dialogGiftPanelError/ok"); });
            EXPECT_EQ(TextOf("dialogGiftPanelError/body"), refusal.dialog);
            RunSeconds(0.5);
            Tap("dialogGiftPanelError/ok");
            WaitUntilGone("dialogGiftPanelError");
        }
        EXPECT_FALSE(Gifts().HasPendingGifts());
        EXPECT_FALSE(Gifts().HasPendingLinksToProcess()) << "each link is tried once";
        EXPECT_EQ(Gifts().GetTotalGiftsReceived(), opened);
        EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells);
        EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
        EXPECT_EQ(Platform::Links().Recorded().size(), linksOpened) << "a link opens nothing";
        EXPECT_EQ(Game::State()->CurrentStateID(), "HOME");
    }
    Screenshot("giftLinks/refusedAndStillHome");

    // A link that comes while a dialog is up waits until the player has answered it.
    WaitUntil(Playable);
    // The back key is no use while a lesson speaks: the player puts it away first.
    if (HomeLesson()) PutAwayTheLesson();
    PressBack();
    WaitFor("dialog/no");
    const Launched second = OpenWithTheGame("pelluna://gift/?gift=garbled");
    EXPECT_EQ(second.exitCode, 0) << second.printed;
    RunSeconds(3);
    EXPECT_FALSE(IsVisible("dialogGiftPanelError")) << "not over the quit question";
    Screenshot("giftLinks/linkWaitsForTheDialog");
    Tap("dialog/no");
    WaitFor("dialogGiftPanelError/ok", 5);
    EXPECT_EQ(TextOf("dialogGiftPanelError/body"), invalid);
    RunSeconds(0.5);
    Screenshot("giftLinks/linkAfterTheDialog");
    Tap("dialogGiftPanelError/ok");
    WaitUntilGone("dialogGiftPanelError");
    EXPECT_EQ(Game::State()->CurrentStateID(), "HOME");
}
