/*
 * Launches the game with chosen saved preferences and checks which lesson points are due,
 * acknowledged, saved or forgotten. Each test waits for the game to be inited before it asks for
 * the manager, then changes points through it and compares three views of the result: the answer
 * for one point, the next automatic point, and the saved list. Later tests cover points that
 * belong to events and challenges, which stay out of that list, and the clam's dialogues that
 * automatic points depend on.
 */
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "minigames/clam/ClamDialogManager.h"
#include "ui/localisation/StringTable.h"

namespace {

class OnboardingJourney : public Journey {
protected:
    // Without an argument the player has nothing saved. The instance is tested before IsInited
    // because the wait may begin before a game exists.
    void LaunchAndLoad(const Preferences& prepared = {}) {
        Launch(prepared);
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    }

    // Fetched anew on each call, so a test that relaunches does not hold a reference into the game
    // that went before.
    static OnboardingManagerPelluna& Points() { return Game::Onboarding(); }
    // Returns a copy of the list as it stands now, so it has to be called again after a change.
    static std::vector<std::string> Saved() { return Points().OnboardingState().points; }
};

// The condition for event and challenge points below: with it they are due from registration until
// they are acknowledged.
bool Always() { return true; }

}  // namespace

TEST_F(OnboardingJourney, AFreshPlayerIsDueTheFirstStartAndTheFirstAutomaticPoint) {
    LaunchAndLoad();
    EXPECT_TRUE(Points().ShouldTrigger("firstStartup"));
    EXPECT_EQ(Points().GetNextAutotriggeredPoint(), "pressGo")
        << "firstStartup is due too, but the home never shows a point that is not automatic.";
    EXPECT_TRUE(Points().HasTriggered("morePrizes")) << "The load acknowledges it on every start.";
    EXPECT_FALSE(Points().ShouldTrigger("minigamePlayedNoIAP"));
}

TEST_F(OnboardingJourney, AnAcknowledgedPointIsSavedOnceAndOutlivesARelaunch) {
    LaunchAndLoad();
    // The second call must add nothing: the saved list is a vector, which would hold a duplicate
    // if acknowledging simply appended.
    Points().AcknowledgePoint("pressGo");
    Points().AcknowledgePoint("pressGo");
    EXPECT_EQ(std::ranges::count(Saved(), "pressGo"), 1);
    Relaunch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_TRUE(Points().HasTriggered("pressGo"));
    // Taking the acknowledgement back removes the saved entry, and as the point's condition still
    // holds it is due again at once.
    Points().UnAcknowledgePoint("pressGo");
    EXPECT_EQ(std::ranges::count(Saved(), "pressGo"), 0);
    EXPECT_TRUE(Points().ShouldTrigger("pressGo"));
}

TEST_F(OnboardingJourney, SavedPointsThatThisVersionLacksAreForgotten) {
    // One name is registered by the game and one is not. Loading keeps the first and drops the
    // second from the list that will be saved next.
    LaunchAndLoad({{"ONBOARDING", R"({"points": ["retiredPoint", "pressGo"]})"}});
    EXPECT_TRUE(Points().HasTriggered("pressGo"));
    EXPECT_EQ(std::ranges::count(Saved(), "retiredPoint"), 0);
}

TEST_F(OnboardingJourney, ACloudRecordAddsItsPointsAndCountsEvenThoseItDoesNotKnow) {
    LaunchAndLoad();
    OnboardingManagerPelluna::SavedData cloud;
    cloud.points = {"pressGo", "retiredPoint", "morePrizes"};
    // Of the three cloud points, morePrizes was already acknowledged by the load, which leaves
    // pressGo and retiredPoint: 2. The count is therefore not the number of points gained, since
    // retiredPoint never reaches the saved list.
    EXPECT_EQ(Points().MergeOnboardingFromCloud(&cloud, MergeType::REPLACE), 2);
    EXPECT_TRUE(Points().HasTriggered("pressGo"));
    EXPECT_EQ(std::ranges::count(Saved(), "retiredPoint"), 0);
    // A null record is accepted as one with nothing to add.
    EXPECT_EQ(Points().MergeOnboardingFromCloud(nullptr, MergeType::ADDITIVE), 0);
}

TEST_F(OnboardingJourney, AskingAboutAnUnknownPointIsAnErrorAndAnswersFalse) {
    LaunchAndLoad();
    EXPECT_FALSE(Points().HasTriggered("noSuchPoint"));
    EXPECT_TRUE(TookError("HasTriggered Testing unregistered point noSuchPoint"));
    // The error for IsConditionMet carries the ShouldTrigger prefix, so its text does not tell
    // which of the two was asked.
    EXPECT_FALSE(Points().IsConditionMet("noSuchPoint"));
    EXPECT_TRUE(TookError("ShouldTrigger Testing unregistered point noSuchPoint"));
    // The load has already registered pressGo, so a second registration is refused and the first
    // one stays.
    EXPECT_FALSE(Points().RegisterOnboardingPoint("pressGo", {}, true));
    EXPECT_TRUE(TookError("Trying to register point pressGo more than once!"));
}

TEST_F(OnboardingJourney, AnEventsPointsAreItsOwnAndTheirPlacesAreReusedWhenItEnds) {
    // The record names eventQuest as if it had been acknowledged, to show that a saved entry has
    // no say over an event's point. It also holds pressGo, which would otherwise come up as the
    // next automatic point before the event's.
    LaunchAndLoad({{"ONBOARDING", R"({"points": ["pressGo", "eventQuest"]})"}});
    Points().RegisterEventOnboardingPoint("eventQuest", Always, false);
    Points().RegisterEventOnboardingPoint("eventPrize", Always, false);
    EXPECT_EQ(std::ranges::count(Saved(), "eventQuest"), 0) << "The event keeps its points' state itself.";
    EXPECT_FALSE(Points().HasTriggered("eventQuest"));
    EXPECT_EQ(Points().GetNextAutotriggeredPoint(), "eventQuest");
    Points().AcknowledgePoint("eventQuest");
    EXPECT_TRUE(Points().HasTriggered("eventQuest"));
    EXPECT_EQ(std::ranges::count(Saved(), "eventQuest"), 0);

    // Clearing unregisters the event's points altogether. Asking about one afterwards is the same
    // error as asking about a name that never existed.
    Points().ClearEventTriggers();
    EXPECT_FALSE(Points().IsEventOnboardingPoint("eventPrize"));
    EXPECT_FALSE(Points().HasTriggered("eventPrize"));
    EXPECT_TRUE(TookError("unregistered point eventPrize"));

    // Each new point takes the place freed last, so the second lands before the first.
    Points().RegisterChallengeOnboardingPoint("challengeA", Always, false);
    // eventQuest was registered before eventPrize, so it held the earlier place. challengeA takes
    // the place of eventPrize and challengeB that of eventQuest, and the search for the next
    // automatic point goes by place, not by age.
    Points().RegisterChallengeOnboardingPoint("challengeB", Always, false);
    EXPECT_TRUE(Points().IsChallengeOnboardingPoint("challengeA"));
    EXPECT_EQ(Points().GetNextAutotriggeredPoint(), "challengeB");
}

TEST_F(OnboardingJourney, APointWhoseClamDialogueHasLinesAfterItWaitsToHaveThemSaidOnce) {
    LaunchAndLoad();
    // The clam's dialogue of the point, with a line to say once it is done.
    const Ref<ClamDialogManager> dialogs = Game::State()->StateHome()->ClamDialog();
    // The manager hands out its dialogues as const. The cast lets the test write into the very
    // dialogue that the point reads when it is acknowledged, so the lines must be set before that.
    auto* dialog = const_cast<ClamDialogManager::Dialog*>(dialogs->GetHintDialog("shells"));
    ASSERT_TRUE(dialog);
    dialog->postChat = {{.line = "CLAM/SHELLS_3"}};
    EXPECT_FALSE(Points().GetPostChat());
    // The last argument asks for the lines to be said afterwards. With false the point is
    // acknowledged but nothing is queued.
    Points().AcknowledgePoint("shells", false, false);
    EXPECT_FALSE(Points().GetPostChat()) << "not asked for";
    // Acknowledged points stay so, hence the point is reset before it is acknowledged a second
    // time, now asking for its lines.
    Points().UnAcknowledgePoint("shells");
    Points().AcknowledgePoint("shells", false, true);
    // Reading the lines also takes them away, so they are kept in a local for the checks below.
    const auto lines = Points().GetPostChat();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ(lines->front().line, "CLAM/SHELLS_3");
    EXPECT_FALSE(Points().GetPostChat()) << "said once";
}

// A due automatic point that the home has nothing to show for is never acknowledged, and holds back every later one.
TEST_F(OnboardingJourney, EveryAutomaticPointHasTheClamsWordsAndWhateverHintTheyLeadTo) {
    LaunchReturning();
    WaitFor("homeScreen/go");
    const Ref<ClamDialogManager> dialogs = Game::State()->StateHome()->ClamDialog();
    const Ref<SceneObject> hints = Find("homeScreen/hints");
    using Action = ClamDialogManager::Action;
    // A key without a text localises to a string containing MISSING, so this catches lines that
    // were never written. The key is printed on failure.
    const auto said = [](const std::vector<ClamDialogManager::DialogLine>& lines) {
        for (const ClamDialogManager::DialogLine& line : lines) {
            EXPECT_EQ(StringTable::Localise(line.line).find("MISSING"), std::string::npos) << line.line;
        }
    };
    for (const std::string& id : Points().AutomaticPointIds()) {
        SCOPED_TRACE(id);
        // The hermit's introduction is a scene of its own, and the never-due point cannot come up.
        if (id == "mailboxTutorial" || id == "minigamePlayedNoIAP") continue;
        const ClamDialogManager::Dialog* dialog = dialogs->GetHintDialog(id);
        ASSERT_TRUE(dialog);
        said(dialog->preChat);
        said(dialog->postChat);
        // These end the lesson with the hint named after the point; the others move on by themselves.
        const bool endsInHint = dialog->action == Action::HINT || dialog->action == Action::EXPAND ||
                                dialog->action == Action::LEAGUE_EXPAND;
        // Neither shells nor mailboxAppear is looked up under its own name here, whatever its
        // action. For the rest, the hint object must bear exactly the point's id.
        if (endsInHint && id != "shells" && id != "mailboxAppear") {
            EXPECT_TRUE(hints->Find(id)) << "its hint";
        }
    }
}
