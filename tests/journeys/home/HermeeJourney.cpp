#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/AquariumHermee.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "world/faces/SpringFollow.h"

namespace {

using HomeState = GameStateHome::HomeState;
using HermeeState = AquariumHermee::HermeeState;

class HermeeJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    /// A player whose aquarium has grown as far as the mailbox's section, and who has met Hermee.
    Ref<AquariumHermee> LaunchAtTheMailbox() {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [4]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "mailboxAppear", "mailboxTutorial"]})"}});
        WaitUntil(IsPlayable);
        Game::Inventory()->AwardItem("aquariumExpand", 6);
        Home()->ResetAquarium();
        const Ref<AquariumHermee> hermee = Game::Aquarium()->Hermee();
        Home()->SetCameraTarget(hermee->Owner()->Position2D() + Vec2(0, 3), false);
        RunSeconds(1);
        return hermee;
    }
    void MeetHermeeForTheFirstTime(const std::string& shot, bool turnTheWindow = false);
};

}  // namespace

TEST_F(HermeeJourney, ATapOnHermeeOpensTheGiftingPanelOnceAndOfflineLeavesTheHomeAlive) {
    const Ref<AquariumHermee> hermee = LaunchAtTheMailbox();
    ASSERT_TRUE(hermee && hermee->Owner()->ActiveInHierarchy());
    // A mailbox never looked into has the hermit waving for attention.
    EXPECT_EQ(hermee->State(), HermeeState::ATTENTION);
    Screenshot("home/hermee");

    // Offline the gift panels cannot open and a notice says so; the home's buttons must work again afterwards.
    Platform::Device().SetOnlineOverride(false);
    RunSeconds(1.1);
    TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1.2f, 0)));
    EXPECT_TRUE(hermee->IsOpeningMailbox());
    TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1.2f, 0)));
    EXPECT_TRUE(hermee->IsOpeningMailbox()) << "A second tap starts no second opening.";
    WaitFor("dialog");
    RunSeconds(0.5);
    Tap("dialog/panel/buttons/ok");
    WaitUntilGone("dialog");
    EXPECT_TRUE(CanTap("homeScreen/lowerBand/mainPanel/go")) << "GO is alive.";

    // Online the tap opens the gifting panel over the home.
    Platform::Device().SetOnlineOverride(true);
    RunSeconds(1.1);
    TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1.2f, 0)));
    WaitUntil([] { return Game::State()->CurrentStateID() == "GIFTINGPANEL"; });
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(HermeeJourney, ReadyHermeeHopsInALoopUntilItsSceneEndsAndAttentionNeverOvertakesAGift) {
    const Ref<AquariumHermee> hermee = LaunchAtTheMailbox();
    hermee->ToReadyForGiftState();
    hermee->ToReadyForGiftState();
    EXPECT_EQ(hermee->State(), HermeeState::READY_FOR_GIFT);
    EXPECT_EQ(hermee->CurrentExpression(), AquariumHermee::HermeeExpressions::GIFT);
    RunSeconds(3);
    EXPECT_TRUE(hermee->IsHopping()) << "Still bouncing.";
    Screenshot("home/hermeeGift");
    hermee->ToAttentionState();
    EXPECT_EQ(hermee->State(), HermeeState::READY_FOR_GIFT) << "Waiting gifts win over a call for attention.";

    hermee->ToReadyForThankYouMailState();
    EXPECT_TRUE(hermee->ExclamationIcon()->ActiveSelf()) << "A letter over its head.";
    hermee->ToAttentionState();
    EXPECT_EQ(hermee->State(), HermeeState::ATTENTION);
    hermee->ToNormalState();
    RunSeconds(6);
    EXPECT_FALSE(hermee->IsHopping()) << "Back to normal, the loop ends by itself.";
    // It may nap, or be on its way into a nap.
    EXPECT_TRUE(hermee->State() == HermeeState::DEFAULT || hermee->State() == HermeeState::SLEEPING ||
                hermee->State() == HermeeState::ANIMATING)
        << "Calm again: " << static_cast<int>(hermee->State());
}

// Each of Hermee's moods has two feelers whose beads hang on springs: when a tip flicks, its bead lags and wobbles
// after it, never further than its spring lets it; a new mood starts its beads again at rest.
TEST_F(HermeeJourney, TheFeelerBeadsOfEachMoodDangleAfterTheirTips) {
    const Ref<AquariumHermee> hermee = LaunchAtTheMailbox();
    const auto beads = [&] { return hermee->Owner()->GetComponentsInChildren<SpringFollow>(); };
    const auto stretch = [](const Ref<SpringFollow>& spring) {
        return glm::length(spring->child->LocalPosition() - spring->parentTarget->LocalPosition() - spring->offset);
    };
    using Mood = AquariumHermee::HermeeExpressions;
    for (const auto& [mood, expression] : std::vector<std::pair<const char*, Mood>>{{"attention", Mood::ATTENTION},
                                                                                    {"gift", Mood::GIFT},
                                                                                    {"kickback", Mood::KICKBACK},
                                                                                    {"drowsy", Mood::DROWSY}}) {
        // Hermee waits for attention, so no nap comes to change the mood while it is watched.
        hermee->SetExpression(expression);
        const std::vector<Ref<SpringFollow>> springs = beads();
        ASSERT_EQ(springs.size(), 2u) << mood << ": two feelers";
        float most = 0;
        for (const Ref<SpringFollow>& spring : springs) {
            ASSERT_TRUE(spring->IsInit()) << mood;
            EXPECT_LT(stretch(spring), 1e-3f) << mood << ": a bead starts at rest";
        }
        for (int frame = 0; frame < 240; ++frame) {
            RunFrames(1);
            for (const Ref<SpringFollow>& spring : springs) {
                most = std::max(most, stretch(spring));
                ASSERT_LE(stretch(spring), spring->maxDistance + 1e-4f) << mood;
            }
        }
        EXPECT_GT(most, 0.02f) << mood << ": the beads never swung";
    }
    Screenshot("home/hermeeFeelers");
}

// The mailbox lesson can come as soon as a third fish does, long before the tank has grown far; Hermee's section comes
// with it at any level, so the camera finds him standing in it when he waits for the first touch. A player who has
// never met him is told, over his head, that he is to be tapped: without those words the scene stood still for good.
void HermeeJourney::MeetHermeeForTheFirstTime(const std::string& shot, bool turnTheWindow) {
    KeepHomeLessons();
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions", "missionsCompleted",
        "pachinkoSessions"], "m_values": [4, 3, 3, 3]})"}});
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Home(); });
    // Every other lesson is learned, so that the mailbox's is the one due.
    for (const std::string& id : Game::Onboarding().AutomaticPointIds()) {
        if (id.find("mailbox") == std::string::npos && id.find("league") == std::string::npos)
            Game::Onboarding().AcknowledgePoint(id, false, false);
    }
    for (const char* fish : {"koiBlue", "koiGold", "crabRed"}) Game::Inventory()->AwardItem(fish, 1);
    Game::Inventory()->AwardItem("aquariumExpand", 2);
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Home(); });

    WaitUntil(
        [&] {
            if (IsVisible("homeScreen/clamPanel/chat/bubble")) TapAt(At(0.5f, 0.2f));
            RunSeconds(0.5);
            return Home()->GetCurrentHomeState() == HomeState::HERMEE_INTRODUCTION;
        },
        60);
    const Ref<AquariumHermee> hermee = Game::Aquarium()->Hermee();
    ASSERT_TRUE(hermee->Owner()->ActiveInHierarchy()) << "his section stands in the tank";
    RunSeconds(2);
    const Vec2 seen = ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1, 0));
    EXPECT_TRUE(seen.x > 0 && seen.x < Screen::Size().x && seen.y > 0 && seen.y < Screen::Size().y)
        << "the camera looks at him, not at empty water: " << seen.x << ", " << seen.y;
    // Opened straight onto his scene, the home still shows its counters, so it does not look stuck.
    EXPECT_TRUE(IsVisible("homeScreen/topBar/shells")) << "no counters while Hermee waits";
    EXPECT_TRUE(IsVisible("homeScreen/topBar/gems"));

    // His lesson stands whole in the window, over his head and clear of him.
    const std::string words = "hints/" + std::string(UIHome::HERMEE_LESSON) + "/bubble";
    const auto expectTheWordsOverHim = [&] {
        ASSERT_TRUE(IsVisible(words)) << "Hermee waits, and nothing says that he is to be tapped";
        EXPECT_EQ(TextOf(words), "Tap the hermit to see how gifts work!");
        const Rect bubble = Sight::ScreenBox(*Find(words));
        EXPECT_TRUE(bubble.x >= 0 && bubble.Max().x <= Screen::Size().x && bubble.y >= 0 &&
                    bubble.Max().y <= Screen::Size().y)
            << "in the window";
        const Vec2 feet = ScreenPointOf(hermee->Owner()->Position());
        const Vec2 head = ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 3, 0));
        const Vec2 middle = ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1, 0));
        EXPECT_FALSE(bubble.Contains(feet) || bubble.Contains(head) || bubble.Contains(middle)) << "it covers him";
        EXPECT_TRUE(head.x > bubble.x && head.x < bubble.Max().x) << "it stands over him";
        EXPECT_LT(glm::length(bubble.Center() - head), glm::length(bubble.Center() - feet)) << "above him, not below";
    };
    expectTheWordsOverHim();
    Screenshot(shot);
    // A window that changes its shape while he waits keeps them on him.
    if (turnTheWindow) {
        const Vec2Int was(Screen::Width(), Screen::Height());
        Resize(was.y, was.x);
        RunSeconds(1.5);
        {
            SCOPED_TRACE("turned");
            expectTheWordsOverHim();
        }
        Screenshot(shot + "-turned");
        Resize(was.x, was.y);
        RunSeconds(1.5);
        expectTheWordsOverHim();
    }

    // The player touches him, as the words say: the words go, and how gifts work opens.
    TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1, 0)));
    RunFrames(2);
    EXPECT_FALSE(IsVisible(words));
    WaitUntil([] { return Game::State()->CurrentStateID() == "GIFTINGPANELINFO"; });
}

TEST_F(HermeeJourney, TheMailboxLessonRaisesHermeesSectionEarlyAndTheCameraFindsHimInIt) {
    MeetHermeeForTheFirstTime("home/hermeeIntroduction", true);
}

TEST_F(HermeeJourney, InAWideWindowTheNewHermitStandsInViewWithWordsThatSayToTapHim) {
    PlayInTheWindow(1280, 720);
    MeetHermeeForTheFirstTime("home/wide-hermeeIntroduction");
}

namespace {

using HermeeShapesJourney = InEachShape<HermeeJourney>;

}  // namespace

// And in an upright window of another size, and a smaller wide one.
TEST_P(HermeeShapesJourney, TheNewHermitStandsInViewWithWordsThatSayToTapHim) {
    ResizeToShape();
    MeetHermeeForTheFirstTime("home/" + ShapeName() + "-hermeeIntroduction");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HermeeShapesJourney, testing::Values(Vec2Int(720, 1280), Vec2Int(960, 540)),
                         [](const testing::TestParamInfo<Vec2Int>& shape) {
                             return fmt::format("{}x{}", shape.param.x, shape.param.y);
                         });

// Upright, the view at the clam shows the hermit beside it in part, at its left edge, and a drag of the view or two
// brings him whole into the window.
TEST_F(HermeeJourney, UprightTheHermitBesideTheClamIsInSightAndADragOfTheViewShowsHimWhole) {
    Resize(540, 960);
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [4]})"},
            {"ONBOARDING",
             R"({"points": ["pressGo", "firstStartup", "decoPanelAvailable", "mailboxAppear", "mailboxTutorial"]})"}});
    WaitUntil(IsPlayable);
    const Ref<AquariumHermee> hermee = Game::Aquarium()->Hermee();
    ASSERT_TRUE(hermee && hermee->Owner()->ActiveInHierarchy());
    const auto hermit = [&] { return Sight::ScreenBox(*hermee->Owner()); };
    Home()->SetCameraTarget({Game::Aquarium()->Clam()->Owner()->Position2D().x, 0}, false);
    RunSeconds(1);
    EXPECT_GT(hermit().Max().x, 0.25f * hermit().width) << "at the clam nothing of him is in sight";
    bool whole = false;
    for (int drag = 0; drag < 3 && !whole; ++drag) {
        Swipe(At(0.2f, 0.45f), At(0.8f, 0.45f), 0.4);
        RunSeconds(1.5);
        whole = hermit().x >= 0 && hermit().Max().x <= float(Screen::Width());
    }
    EXPECT_TRUE(whole) << "dragged to him, he is cut off: " << hermit().x << ".." << hermit().Max().x;
    Screenshot("home/hermeeDraggedTo");
}
