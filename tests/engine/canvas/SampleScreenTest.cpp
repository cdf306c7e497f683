/*
 * Drives a complete sample screen with injected input and looks at what its widgets report, what
 * its listeners hear and what is drawn. The fixture instantiates the screen anew for each test and
 * runs a frame before anything is looked up. Paths are relative to the screen object, and the
 * helpers turn them into components or into points on the display. Input takes effect while frames
 * run, so each gesture helper runs the frames that its events need before it returns.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

// Writes down the pointer events that reach its object, in order, so that one string comparison
// shows both what came and what did not.
class Listener : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }

    std::string heard;
};

class SampleScreen : public EngineTest {
protected:
    SampleScreen() {
        m_screen = Instantiate(Resources::Require<SceneObject>("canvas/sample"))->Find("screen");
        RunFrames();
    }

    template <class T>
    Ref<T> Get(const char* path) const {
        return m_screen->Find(path)->GetComponent<T>();
    }
    Ref<Listener> Listen(const char* path) const { return m_screen->Find(path)->AddComponent<Listener>(); }
    Vec2 Middle(const char* path) const { return Get<RectTransform>(path)->ScreenRect().Center(); }

    // Presses, moves in ten equal steps with a frame after each, and releases. The steps give a
    // scroll view time to recognise the drag and to measure a speed. With a zero offset the
    // pointer stays in place, which is how Tap makes a click.
    static void Drag(Vec2 from, Vec2 by) {
        Input::Inject::Press(from);
        RunFrames();
        for (int step = 1; step <= 10; ++step) {
            Input::Inject::Move(from + by * (float(step) / 10));
            RunFrames();
        }
        Input::Inject::Release(from + by);
        RunFrames();
    }
    void Tap(const char* path) const { Drag(Middle(path), {}); }
    // The keys are injected together, in the order given, before a frame runs.
    static void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) Input::Inject::KeyPress(key);
        RunFrames(2);
    }
    static void Type(const std::string& text) {
        Input::Inject::Text(text);
        RunFrames(2);
    }

    /// The share of an object's pixels that are close to a colour.
    float Coverage(const Bitmap& shot, const char* path, Color color) const {
        const Rect box = Get<RectTransform>(path)->ScreenRect();
        float count = 0;
        for (int y = int(box.y); y < box.Max().y; ++y) {
            for (int x = int(box.x); x < box.Max().x; ++x) {
                // Screen rectangles count y from the bottom and bitmap rows count from the top,
                // hence the flip. A pixel counts as close when the difference over all four
                // channels is shorter than 0.1.
                count += glm::length((shot.Pixel(x, shot.Height() - 1 - y) - color).ToVec4()) < 0.1f;
            }
        }
        return count / (box.width * box.height);
    }

    Ref<SceneObject> m_screen;
};

}  // namespace

TEST_F(SampleScreen, DrawsOutlinedTextInThreeScriptsAtAnyResolution) {
    Shots::StartGraphics();
    Tap("name");
    Type("Finn");
    for (const int width : {540, 1080}) {
        Screen::SetDisplay({.width = width, .height = width * 16 / 9});
        RunFrames();
        const Bitmap shot = Shots::Draw();
        Shots::Save(shot, fmt::format("canvas/sample{}", width));

        // The layout is 720 units wide, of which the dialog takes 620. It must cover 465 pixels on
        // a display 540 wide and 930 on one of 1080.
        EXPECT_NEAR(Get<RectTransform>("dialog")->ScreenRect().width, 620.0f * width / 720, 0.5f);
        // The dark colour is looked for in the title, and white in all three texts below. A script
        // whose glyphs were not drawn would leave its box without enough white.
        EXPECT_GT(Coverage(shot, "dialog/title", Color32{0x1d, 0x14, 0x57, 0xff}.ToColor()), 0.03f);
        for (const char* text : {"dialog/title", "list/rows/cyrillic/text", "list/rows/japanese/text"}) {
            EXPECT_GT(Coverage(shot, text, Color::WHITE), 0.01f) << text;
        }
    }
}

TEST_F(SampleScreen, ParticlesAreDrawnWithTheCanvasAndHiddenWithIt) {
    Shots::StartGraphics();
    // A small box around the emitter lets a few particles cover a measurable share of it.
    RectTransform::Of(m_screen->Find("sparkles"))->SetSize({40, 40});
    const float shown = Coverage(Shots::Draw(), "sparkles", Color::WHITE);
    EXPECT_GT(shown, 0.02f);
    Get<Canvas>(".")->SetEnabled(false);
    // With the canvas off, nearly the whole box has to be black, so neither particles nor any
    // other graphic may be left in it.
    EXPECT_GT(Coverage(Shots::Draw(), "sparkles", Color::BLACK), 0.99f);
}

TEST_F(SampleScreen, AClickNeedsAPressAndAReleaseOnTheSameButton) {
    const Ref<Listener> yes = Listen("dialog/buttons/yes"), no = Listen("dialog/buttons/no");
    Tap("dialog/buttons/yes");
    // The finger goes down on one button and up on the other, so "no" hears its down and up but no
    // click, and "yes" hears nothing.
    Drag(Middle("dialog/buttons/no"), Middle("dialog/buttons/yes") - Middle("dialog/buttons/no"));
    Input::Inject::Press(Middle("dialog/buttons/no"));
    RunFrames();
    // A cancelled touch still sends the up, so that a button does not stay pressed, but it must
    // not count as a click.
    Input::Inject::CancelTouches();
    RunFrames(2);
    EXPECT_EQ(yes->heard, "down up click ");
    EXPECT_EQ(no->heard, "down up down up ");
}

TEST_F(SampleScreen, RaycastsFollowOrderMasksGroupsAndNestedCanvases) {
    // Lists the names of the objects under the middle of the given one, topmost first, each
    // followed by a space.
    const auto hits = [&](const char* path) {
        std::string names;
        for (const RaycastResult& hit : EventSystem::RaycastAll(Middle(path))) names += hit.object->Name() + " ";
        return names;
    };
    EXPECT_EQ(hits("dialog/buttons/yes"), "yes dialog backdrop ");
    EXPECT_EQ(hits("card/clock"), "clock card backdrop ");
    // This row lies outside the visible part of the list, so the mask must keep it from being hit.
    EXPECT_THAT(hits("list/rows/last"), testing::Not(testing::HasSubstr("last")));

    const Ref<Canvas> lifted = m_screen->Find("dialog")->AddComponent<Canvas>();
    lifted->SetOverrideSorting(true);
    // A negative order puts the dialog's own canvas beneath the rest of the screen, so the
    // backdrop now comes first.
    lifted->SetSortingOrder(-1);
    EXPECT_EQ(hits("dialog/buttons/yes"), "backdrop yes dialog ");
    m_screen->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(hits("dialog/buttons/yes"), "");
    // The screen's raycaster is off, and the one added here answers for the nested canvas alone.
    // The dialog can be hit again, while the backdrop stays out.
    lifted->Owner()->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(hits("dialog/buttons/yes"), "yes dialog ");
    // The button drops out with its group, and the dialog outside that group is still hit.
    m_screen->Find("dialog/buttons")->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(hits("dialog/buttons/yes"), "dialog ");
    // Switching off the outer canvas silences the nested one too, although that has a raycaster of
    // its own.
    Get<Canvas>(".")->SetEnabled(false);
    EXPECT_EQ(hits("dialog/buttons/yes"), "");
}

TEST_F(SampleScreen, ADragScrollsTheListInsteadOfClickingARowAndItSpringsBack) {
    const Ref<ScrollView> list = Get<ScrollView>("list");
    const Ref<Listener> row = Listen("list/rows/japanese");
    // A normalized position of 1 is the top of the list and 0 is its end.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.001f);
    Drag(Middle("list/rows/japanese"), {0, 70});
    // Once the drag belongs to the list, the row gets its up without a click.
    EXPECT_EQ(row->heard, "down up ");
    EXPECT_GT(list->Velocity().y, 300);
    RunSeconds(2);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 0.001f);

    Input::Inject::Wheel({0, 5});
    RunFrames();
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.001f);
    list->SetVerticalNormalizedPosition(0.5f);
    // Half of the way is 60 units of content offset, so the list can scroll by 120 in all.
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 60, 0.01f);

    // Hiding two rows shortens the content under a list that is scrolled halfway. It has to come
    // back to the top by itself and not stay at an offset that no longer exists.
    for (const char* path : {"list/rows/long", "list/rows/last"}) m_screen->Find(path)->SetActive(false);
    RunSeconds(2);
    EXPECT_EQ(list->VerticalNormalizedPosition(), 1);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 0, 0.1f);
}

TEST_F(SampleScreen, CrossedScrollViewsEachTakeTheirOwnDirection) {
    const Ref<SceneObject> strip = Spawn(R"({"RectTransform": {"size": [600, 76]}, "HitArea": {},
        "ScrollView": {"content": "wide", "horizontal": true},
        "children": {"wide": {"RectTransform": {"size": [2000, 76]}}}})");
    strip->SetParent(m_screen->Find("list/rows/japanese"), false);
    const Ref<ScrollView> inner = strip->GetComponent<ScrollView>(), outer = Get<ScrollView>("list");
    inner->SetHorizontalNormalizedPosition(0);

    // The larger part of the movement decides who scrolls: 100 across against 20 up goes to the
    // strip, and 60 up against 10 across goes to the list. The strip must have no speed left after
    // the second drag.
    Drag(Middle("list/rows/japanese"), {-100, 20});
    EXPECT_GT(inner->HorizontalNormalizedPosition(), 0.05f);
    EXPECT_NEAR(outer->VerticalNormalizedPosition(), 1, 0.001f);
    Drag(Middle("list/rows/japanese"), {-10, 60});
    EXPECT_LT(outer->VerticalNormalizedPosition(), 0.7f);
    EXPECT_EQ(inner->Velocity(), Vec2());
}

TEST_F(SampleScreen, TheSliderFollowsTheFingerAndCanBeSetQuietly) {
    const Ref<Slider> slider = Get<Slider>("slider");
    int changes = 0;
    slider->OnValueChanged += {&m_scope, [&](float) { ++changes; }};
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, 0);
    // From 0.2, a drag of 210 pixels along the track adds 0.5. The 100 pixels upwards take the
    // finger off the slider and must change nothing.
    Drag(Middle("slider/knob"), {210, 100});
    EXPECT_NEAR(slider->Value(), 0.7f, 0.01f);
    EXPECT_GT(changes, 0);
}

TEST_F(SampleScreen, TypedTextReachesOnlyTheFocusedInput) {
    const Ref<TextInput> input = Get<TextInput>("name");
    std::string submitted;
    input->OnSubmit += {&m_scope, [&](const std::string& text) { submitted = text; }};
    Type("lost");
    Tap("name");
    Type("<b>Ёж");
    // The tag counts as three plain characters, so typed markup is shown and not interpreted.
    EXPECT_EQ(input->TextLabel()->CharacterCount(), 5);
    // From the end the caret steps before the last letter, deletes the one before it, jumps to the
    // start and deletes "<", which leaves "b>ж".
    Press({Key::LEFT, Key::BACKSPACE, Key::HOME, Key::DELETE});
    Input::Inject::Compose("さか");
    RunFrames();
    // Text that is still being composed appears in the label at the caret but is not yet part of
    // the input's value.
    EXPECT_EQ(input->TextLabel()->Text(), "さかb>ж");
    EXPECT_EQ(input->Text(), "b>ж");
    Input::Inject::Compose("");
    Type("魚");

    Press({Key::SELECT_ALL, Key::CUT, Key::PASTE, Key::PASTE, Key::PASTE, Key::ENTER});
    // Three pastes of four characters would make twelve; the input stops at ten. Enter then
    // submits the text and ends text input.
    EXPECT_EQ(submitted, "魚b>ж魚b>ж魚b");
    EXPECT_FALSE(Input::IsTextInputActive());

    input->SetText("");
    input->SetContentType(InputContentType::NAME);
    Tap("name");
    Type(" ann  o'1dea\n");
    Tap("dialog");
    // The name type drops the leading space, the doubled space and the digit, and it capitalises
    // the first letter of each word. The letter after the apostrophe stays small.
    EXPECT_EQ(input->Text(), "Ann O'dea");
    EXPECT_FALSE(input->IsFocused());
}
