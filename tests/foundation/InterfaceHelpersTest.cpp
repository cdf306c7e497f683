/*
 * Checks the scrolling, tweening and click-waiting helpers against canvas objects spawned from
 * JSON. Helpers that take time run as sequences on the Scheduler, and the tests advance the engine
 * by seconds or frames before they look at the result. Input is injected, so the waits react to it
 * once frames have run.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/input/Input.h"
#include "engine/sequence/Scheduler.h"
#include "foundation/animation/TweenExtensions.h"
#include "foundation/extensions/ExtensionsUI.h"
#include "foundation/input/InputControl.h"

#include "support/EngineTest.h"

namespace {

using InterfaceHelpersTest = EngineTest;

TEST_F(InterfaceHelpersTest, AScrollViewGlidesToCentreARow) {
    const auto list = Spawn(R"({"RectTransform": {"size": [100, 200]}, "ScrollView": {"content": "rows"}, "children": {
        "rows": {"RectTransform": {"anchor": "top", "pivot": [0.5, 1], "size": [100, 1000]}, "children": {
            "row": {"RectTransform": {"anchor": "top", "pos": [0, -700], "size": [100, 50]}}}}}})");
    const auto view = list->GetComponent<ScrollView>();
    const auto row = list->Find("rows/row")->GetComponent<RectTransform>();
    // The view shows 200 of 1000 units, which leaves 800 to scroll. The row lies 700 below the
    // top, so centring it takes an offset of 600 and a normalised position of 1 - 600/800 = 0.25.
    // Halfway through the glide of one second the view is near (1 + 0.25) / 2 = 0.625.
    Scheduler::Run(ExtensionsUI::CoFocusOnRectTransform(view, row, 0.2f, 1, 600));
    RunSeconds(0.5);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.625f, 0.1f);
    RunSeconds(0.6);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.25f, 1e-3f);

    TweenExtensions::TweenMoveY(row, -100, 0.1f);
    RunSeconds(0.2);
    EXPECT_NEAR(row->AnchoredPosition().y, -100, 1e-2f);
}

TEST_F(InterfaceHelpersTest, AWaitForAClickIgnoresPressesOnTheInterfaceUnlessItLetsClicksThrough) {
    Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    const auto screen = Spawn(R"({"Canvas": {}, "GraphicRaycaster": {}, "children": {
        "cover": {"RectTransform": {"anchor": "stretch"}, "HitArea": {}}}})");
    InputControl input;
    const SequenceHandle waiting = Scheduler::Run(input.WaitForClick(false));
    const SequenceHandle orBack = Scheduler::Run(input.WaitForClick(true));
    RunFrames(2);
    Input::Inject::Press({200, 300});
    RunFrames(2);
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_TRUE(orBack.IsRunning());
    EXPECT_TRUE(input.IsInputOverUI());
    Input::Inject::KeyPress(Key::BACK);
    RunFrames(2);
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_FALSE(orBack.IsRunning()) << "The back key ends the wait even over the interface.";

    // No second press follows: once the cover carries this tag, the press made earlier ends the
    // remaining wait.
    screen->Find("cover")->SetTag("IgnoreClicks");
    RunFrames(2);
    EXPECT_FALSE(waiting.IsRunning());
}

}  // namespace
