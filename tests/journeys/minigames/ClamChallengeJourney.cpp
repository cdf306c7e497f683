#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/minigames/HackySackJourney.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"

namespace {

using ClamState = AquariumClam::ClamState;
using EventStateType = LiveEventState::EventStateType;
using Quest = LiveEventDefinitionPelluna::Quest;

/// A player with five fish who has met the event calendar and the collection's hint, and owns HackySack on the middle
/// slot: ready for the clam's challenges.
class ClamChallengeJourney : public HackySackJourney {
protected:
    void LaunchReady() {
        for (const char* fish : {"koiGold", "pufferSun", "jellyRose", "mantaTeal"}) {
            m_moreItems +=
                fmt::format(R"(, {{"ItemId": "{}", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}})", fish);
        }
        m_morePoints = R"(, "eventCalendar", "eventCalendarReminder", "shells", "fishPanelAvailable")";
        LaunchWith("decoSetMG1");
    }

    static Ref<ClamChallengeManager> Challenges() { return ::Game::ClamChallengeManager(); }
    static Ref<AquariumClam> Clam() { return Home()->Clam(); }
    static int Shells() { return ::Game::Inventory()->GetCurrency("ST"); }
    void TapTheClam() { TapAt(ScreenPointOf(Clam()->Owner()->Position() + Vec3(0, 1.2f, 0))); }

    /// Taps through the clam's lines and whatever follows, until the home is the player's again.
    void TapUntilPlayable(const std::string& firstShot = "") {
        for (int presses = 0; presses < 30 && !IsPlayable(); ++presses) {
            if (presses == 1 && !firstShot.empty()) Screenshot(firstShot);
            TapAt(At(0.5f, 0.2f));
            RunSeconds(0.6);
        }
        ASSERT_TRUE(IsPlayable()) << "The home comes back after the clam has had its say.";
    }

    /// Waits for the clam to offer a challenge, takes it, and listens to the clam until the challenge runs.
    void AcceptChallenge(const std::string& shot) {
        WaitUntil([] { return Clam()->State() == ClamState::GIVE_CLAM_CHALLENGE; });
        ASSERT_TRUE(Challenges()->CurrentChallenge());
        EXPECT_TRUE(Clam()->ChallengeIcon()->ActiveSelf()) << "A marker over the clam shows the offer.";
        RunSeconds(0.5);
        Screenshot(shot + "Offered");
        TapTheClam();
        WaitUntil([] { return Clam()->State() == ClamState::CHATTING; });
        RunSeconds(1.5);
        TapUntilPlayable(shot + "Intro");
        WaitUntil([] { return Challenges()->State()->eventState == EventStateType::ACTIVE; });
        // The event dialog tells what the clam asks and how long it gives.
        WaitFor("dialogEvent");
        const Quest& quest = Challenges()->CurrentChallenge()->quest;
        EXPECT_EQ(
            TextOf("dialogEvent/body"),
            fmt::format("Score {} in Jugglipop before the time runs out, and the clam pays {} {}!", quest.questTarget,
                        quest.QuestRewardCurrencyAmount, quest.QuestRewardCurrencyType == "GM" ? "gems" : "shells"));
        EXPECT_TRUE(IsVisible("dialogEvent/timer"));
        RunSeconds(1.5);
        Screenshot(shot + "Dialog");
        Tap("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
        WaitUntil(IsPlayable);
        EXPECT_TRUE(Challenges()->HasActiveClamChallange("hackysack")) << "The only owned minigame is the one named.";
        EXPECT_NE(Challenges()->State()->lastPlayed, 0) << "Taking it starts the three days to the next.";
    }

    static int ChallengeAchievement() {
        AchievementInstance* instance = ::Game::Achievements()->GetAchievementInstance("clamChallenge");
        return instance ? instance->GetProgress() : -1;
    }
};

}  // namespace

TEST_F(ClamChallengeJourney, AWonChallengePaysOnceAndTheNextComesWhenDue) {
    LaunchReady();
    AcceptChallenge("clamChallenge/first");
    // No best score yet: the base target of HackySack, for a hundred shells.
    EXPECT_EQ(Challenges()->GetQuestTargetScore(), ClamChallengeManager::MINIGAME_HACKAY_BASE_SCORE);
    EXPECT_EQ(Challenges()->CurrentChallenge()->quest.QuestRewardCurrencyType, "ST");
    EXPECT_EQ(Challenges()->CurrentChallenge()->quest.QuestRewardCurrencyAmount, 100);
    Screenshot("clamChallenge/active");
    const int achievementBefore = ChallengeAchievement();

    StartGame();
    // Counted once the game is on, since a tap may first take a shell drifting over the decoration.
    const int shellsBefore = Shells();
    EXPECT_TRUE(IsVisible("minigameChallenge")) << "The game shows the clam's target.";
    Screenshot("clamChallenge/playing");
    Play(Pilot(12));
    EXPECT_EQ(Hacky()->Score(), 12);
    EXPECT_EQ(Challenges()->GetCurrentMinigameScore(), 12);
    WaitFor("resultsMinigame/tapToContinue");
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.9f));
    // Back home, the clam hands over its prize.
    WaitFor("homeScreen/clamPanel/chat/bubble");
    RunSeconds(1.5);
    Screenshot("clamChallenge/won");
    TapUntilPlayable("clamChallenge/prize");
    WaitUntil([] { return Challenges()->State()->eventState == EventStateType::COMPLETED; });
    EXPECT_EQ(Shells(), shellsBefore + 100) << "The prize is paid once.";
    EXPECT_EQ(ChallengeAchievement(), achievementBefore + 1);
    EXPECT_FALSE(Challenges()->CurrentChallenge());
    Screenshot("clamChallenge/afterWin");

    // Neither a relaunch nor a day brings the prize or a challenge again.
    Relaunch(TimeSpan::FromDays(1));
    Relaunched();
    RunSeconds(5);
    EXPECT_EQ(Shells(), shellsBefore + 100);
    EXPECT_NE(Clam()->State(), ClamState::GIVE_CLAM_CHALLENGE);
    EXPECT_FALSE(Challenges()->CurrentChallenge());

    // Three days after the first was taken, the clam has another; with a best of 12 it asks for 10 to 14.
    Relaunch(TimeSpan::FromDays(2));
    Relaunched();
    WaitUntil([] { return Clam()->State() == ClamState::GIVE_CLAM_CHALLENGE; });
    const int target = Challenges()->CurrentChallenge()->quest.questTarget;
    EXPECT_GE(target, 10);
    EXPECT_LE(target, 14);
}

TEST_F(ClamChallengeJourney, AnIgnoredChallengeLapsesAfterThreeHoursWithoutAPrize) {
    LaunchReady();
    AcceptChallenge("clamChallenge/ignored");
    const int shellsBefore = Shells();

    // Two hours in it still runs; past three it has ended.
    Relaunch(TimeSpan::FromHours(2));
    Relaunched();
    RunSeconds(3);
    EXPECT_TRUE(Challenges()->HasActiveClamChallange());
    Relaunch(TimeSpan::FromHours(1.5));
    Relaunched();
    WaitUntil([] { return Challenges()->State()->eventState == EventStateType::COMPLETED; });
    EXPECT_FALSE(Challenges()->CurrentChallenge());
    EXPECT_EQ(Shells(), shellsBefore);
    RunSeconds(3);
    EXPECT_NE(Clam()->State(), ClamState::GIVE_CLAM_CHALLENGE) << "The next one waits for its three days.";
    Screenshot("clamChallenge/lapsed");
}

TEST_F(ClamChallengeJourney, DuringAChallengeTheEventButtonOpensThePanelWithTheClamsTaskAndItsCountdown) {
    LaunchReady();
    AcceptChallenge("clamChallenge/panel");
    Tap("homeScreen/events");
    WaitUntil([] { return Home()->GetCurrentHomeState() == GameStateHome::HomeState::EVENT_MACHINE; });
    WaitFor("eventPanel/popup/title");
    RunSeconds(1);
    Screenshot("clamChallenge/eventPanel");
    EXPECT_EQ(TextOf("eventPanel/popup/title"), "Clam challenge");
    EXPECT_EQ(TextOf("eventPanel/endsHeading"), "Challenge ends in");
    const Quest& quest = Challenges()->CurrentChallenge()->quest;
    EXPECT_EQ(TextOf("eventPanel/popup/description"),
              fmt::format("Score {} in Jugglipop before the time runs out, and the clam pays {} shells!",
                          quest.questTarget, quest.QuestRewardCurrencyAmount));
    // The task's own group: the challenge's three hours, and no count of hidden objects.
    EXPECT_TRUE(IsVisible("eventPanel/questButtons"));
    EXPECT_FALSE(IsVisible("eventPanel/questButtons/found"));
    EXPECT_FALSE(IsVisible("eventPanel/mainButtons"));
    EXPECT_TRUE(TextOf("eventPanel/questButtons/timer").starts_with("3h 0m"))
        << TextOf("eventPanel/questButtons/timer");
    // Its minigame already stands in the aquarium, so the panel does not ask for it to be placed.
    EXPECT_FALSE(IsVisible("eventPanel/popup/plant"));
    Tap("eventPanel/back");
    WaitUntil(IsPlayable);
}

TEST_F(ClamChallengeJourney, TheArenaThatDressesTheAquariumDuringAChallengeStandsBehindTheTank) {
    LaunchScene("clamChallengeLook");
    WaitFor("clamChallengeLook/aquarium")->GetComponent<Aquarium>()->Init();
    WaitFor("background/clamChallengeSetPiece/arena");
    RunSeconds(1);
    Screenshot("clamChallenge/setPiece");
}
