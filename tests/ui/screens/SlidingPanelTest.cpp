/*
 * Drives a panel that shows one of two children at a time, sliding their shared parent in from the
 * south and out again. A request for another child first brings down the one that is up, then
 * swaps which is active and raises the new one. Input is blocked through the CanvasGroup from the
 * request until the new child is on its way up. Nothing moves unless UpdateSlidingPanel is called
 * after each frame, which Run does.
 */
#include "ui/screens/SlidingPanel.h"

#include <cmath>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class SlidingPanelTest : public EngineTest {
protected:
    SlidingPanelTest() {
        // The parent rests at y = -400. Hidden, it sits lower by the height of the child it shows:
        // -600 for a, which is 200 tall, and -700 for b, which is 300.
        const Ref<SceneObject> root = Spawn(R"({"RectTransform": {}, "Canvas": {}, "children": {"parent": {
            "RectTransform": {"size": [720, 400], "pos": [0, -400]}, "CanvasGroup": {},
            "children": {
                "a": {"RectTransform": {"size": [720, 200]}, "Image": {}},
                "b": {"RectTransform": {"size": [720, 300]}, "Image": {}}}}}})");
        m_parent = RectTransform::Of(root->Find("parent"));
        m_group = m_parent->GetComponent<CanvasGroup>();
        m_a = root->Find("parent/a");
        m_b = root->Find("parent/b");
        m_panel.Init(m_parent, MapDirection::Id::SOUTH, {m_a, m_b}, m_group);
    }

    void Run(double seconds) {
        // Rounded, so that a product a hair under a whole number does not lose a frame: 0.3 s is
        // 18 frames.
        for (long frame = 0; frame < std::lround(seconds * 60); ++frame) {
            RunFrames();
            m_panel.UpdateSlidingPanel();
        }
    }
    Action<> Count() {
        return {&m_scope, [this] { ++m_switched; }};
    }

    SlidingPanel m_panel;
    Ref<RectTransform> m_parent;
    Ref<CanvasGroup> m_group;
    Ref<SceneObject> m_a, m_b;
    int m_switched = 0;
};

TEST_F(SlidingPanelTest, APanelSlidesUpFromBelowAndTheNextWaitsUntilTheFirstIsDown) {
    EXPECT_FALSE(m_panel.SetTargetSubPanel(m_a, Count()));
    EXPECT_TRUE(m_a->ActiveSelf());
    EXPECT_EQ(m_parent->AnchoredPosition(), Vec2(0, -600)) << "a starts its own height below";
    Run(0.3);
    EXPECT_TRUE(m_panel.IsUp());
    EXPECT_EQ(m_parent->AnchoredPosition(), Vec2(0, -400));
    EXPECT_EQ(m_switched, 1);

    // True means that the switch has to wait for another panel to go down; with none up, the first
    // request answered false.
    EXPECT_TRUE(m_panel.SetTargetSubPanel(m_b, Count()));
    EXPECT_FALSE(m_group->BlocksRaycasts()) << "no taps while a slides off";
    Run(0.3);
    EXPECT_FALSE(m_a->ActiveSelf());
    EXPECT_TRUE(m_b->ActiveSelf());
    // This is the moment of the swap: a is down, b is active but still its full 300 below the
    // resting place. Input comes back within the next three frames.
    EXPECT_EQ(m_parent->AnchoredPosition(), Vec2(0, -700));
    Run(0.05);
    EXPECT_TRUE(m_group->BlocksRaycasts()) << "b takes taps as it comes up";
    Run(0.3);
    EXPECT_EQ(m_parent->AnchoredPosition(), Vec2(0, -400));
    EXPECT_TRUE(m_group->BlocksRaycasts());
    EXPECT_EQ(m_switched, 2);
    EXPECT_TRUE(m_panel.HasPrevPanel());
}

TEST_F(SlidingPanelTest, AskingForThePanelThatIsUpAnswersAtOnceAndALaterRequestDropsAnEarliersAction) {
    m_panel.SetTargetSubPanel(m_a);
    Run(0.3);
    EXPECT_FALSE(m_panel.SetTargetSubPanel(m_a, Count()));
    EXPECT_EQ(m_switched, 1);

    m_panel.SetTargetSubPanel(m_b, Count());
    Run(0.1);
    m_panel.SetTargetSubPanel(m_b);
    // One second leaves room for both slides, so b is up by now and a kept action would have run.
    Run(1);
    EXPECT_EQ(m_switched, 1) << "the first request's action went with it";
}

TEST_F(SlidingPanelTest, ADismissalWaitsForItsDelayAndComesBackWhenTheCurrentPanelIsAskedForAgain) {
    m_panel.SetTargetSubPanel(m_a);
    Run(0.3);
    bool hold = true;
    // Asked again as the panel updates: while it answers true the dismissal does not start. The
    // flag is captured by reference, so the test can let go later.
    m_panel.SetDismissDelayFunction({&m_scope, [&hold] { return hold; }});
    m_panel.SetTargetSubPanel(m_b);
    Run(1);
    EXPECT_TRUE(m_panel.IsUp()) << "held";
    hold = false;
    // Six frames are enough for a to leave its place but not to reach the bottom, so the next
    // request catches it halfway.
    Run(0.1);
    EXPECT_FALSE(m_panel.IsUp());
    EXPECT_TRUE(m_panel.IsTransitioning());

    m_panel.SetTargetSubPanel(m_a, Count());
    Run(0.3);
    EXPECT_TRUE(m_panel.IsUp());
    EXPECT_TRUE(m_a->ActiveSelf());
    EXPECT_FALSE(m_b->ActiveSelf());
    EXPECT_EQ(m_switched, 1);
    EXPECT_TRUE(m_group->BlocksRaycasts());
}

TEST_F(SlidingPanelTest, TakenBackBeforeItMovesADismissalStillFreesTheInput) {
    m_panel.SetTargetSubPanel(m_a);
    Run(0.3);
    // This delay never ends, so a does not move at all. Input was blocked by the request for b
    // alone, and no slide will come to free it; the request for a has to do so at once, before
    // another frame runs.
    m_panel.SetDismissDelayFunction({&m_scope, [] { return true; }});
    m_panel.SetTargetSubPanel(m_b);
    Run(0.5);
    m_panel.SetTargetSubPanel(m_a);
    EXPECT_TRUE(m_group->BlocksRaycasts());
}

TEST_F(SlidingPanelTest, TakingAPanelDownAtOnceLeavesNoOtherUp) {
    m_panel.SetTargetSubPanel(m_b);
    Run(0.3);
    // As a screen that opens again does, remembering a to come back to while b was the one up.
    m_panel.SetTargetPanelOffscreen(m_a);
    EXPECT_FALSE(m_a->ActiveSelf());
    EXPECT_FALSE(m_b->ActiveSelf()) << "nothing would ever take b down again";
    // No panel is current, yet a is remembered as the previous one, which is how ShowPrevPanel
    // finds it.
    EXPECT_FALSE(m_panel.CurrentPanel());
    m_panel.ShowPrevPanel();
    Run(0.3);
    EXPECT_TRUE(m_a->ActiveSelf());
    EXPECT_FALSE(m_b->ActiveSelf());
}

TEST_F(SlidingPanelTest, SlidesRunInUnscaledTime) {
    Time::SetScale(0);
    m_panel.SetTargetSubPanel(m_a);
    Run(0.3);
    Time::SetScale(1);
    EXPECT_TRUE(m_panel.IsUp());
}

}  // namespace
