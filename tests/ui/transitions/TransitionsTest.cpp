/*
 * Sets named states on interface elements and checks what the transitions beside them do: spin,
 * move, switch an object on, or colour a button. SetState picks the entry for that state, and
 * UpdateElement then carries it through its time. The tests call UpdateElement themselves through
 * Advance, so no engine frames are needed. A state set instantly takes effect without either.
 */
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "support/EngineTest.h"
#include "ui/buttons/UIButtonColorTransition.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/element/UIElement.h"
#include "ui/transitions/UIActiveTransition.h"
#include "ui/transitions/UIMoveTransition.h"
#include "ui/transitions/UISpin.h"

namespace {

class Transitions : public EngineTest {
protected:
    /// Advances an element as the interface's root does, a frame at a time.
    static void Advance(const Ref<UIElement>& element, float seconds) {
        // The small slack absorbs the error of adding sixtieths, which could otherwise let in one
        // frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) element->UpdateElement(1.0f / 60);
    }
    static float Turned(const Ref<SceneObject>& object) {
        // Brings an angle into the range above -180 up to 180, so that equal rotations compare
        // equal: 270 and -90 both give -90. The inner fmod keeps the sign of a negative angle,
        // hence the 360 added before the second.
        const float degrees = std::fmod(std::fmod(object->EulerAngles().z, 360.0f) + 360.0f, 360.0f);
        return degrees > 180 ? degrees - 360 : degrees;
    }
};

}  // namespace

TEST_F(Transitions, ASpinTurnsTheShorterWayFromItsFirstRotationAndStopsThere) {
    const Ref<SceneObject> object = Spawn(R"({"RectTransform": {}, "UIElement": {}, "UISpin": {"states": [
        {"state": "A", "spinSpeed": 270, "transitionTime": 1}, {"state": "B", "spinSpeed": 360, "transitionTime": 1},
        {"state": "C", "spinSpeed": 60, "transitionTime": 0.5}]}})");
    const Ref<UIElement> element = object->GetComponent<UIElement>();
    const Ref<UISpin> spin = object->GetComponent<UISpin>();
    // spinSpeed acts as the angle to reach, not as a rate: 270 over one second ends at -90, the
    // shorter way round.
    element->SetState("A");
    ASSERT_TRUE(spin->CurrentSpinTransition());
    EXPECT_EQ(spin->CurrentSpinTransition()->spinSpeed, 270);
    Advance(element, 0.5f);
    EXPECT_NEAR(Turned(object), -45, 0.5f) << "270 degrees is a quarter turn back";
    Advance(element, 1);
    EXPECT_NEAR(Turned(object), -90, 0.01f) << "and it stops there, however long the frame";
    // Counted from where the last spin stopped, at -90, a turn of 60 would end at -30.
    element->SetState("C");
    Advance(element, 0.5f);
    EXPECT_NEAR(Turned(object), 60, 0.01f) << "from the first rotation, not from where the last one stopped";
    element->SetState("B");
    Advance(element, 1);
    EXPECT_NEAR(Turned(object), 0, 0.01f) << "a whole turn is no turn";
    element->SetState("D");
    EXPECT_FALSE(spin->CurrentSpinTransition()) << "a state without an entry runs none";
}

TEST_F(Transitions, AnAbsoluteMoveGoesToThatPointOfTheWorldOnTheFlatOfTheScreen) {
    const Ref<SceneObject> object = Spawn(R"({"pos": [1, 2, 5], "RectTransform": {}, "UIElement": {},
        "UIMoveTransition": {"states": [{"state": "A", "positionMode": "ABSOLUTE", "position": [3, -4], "transitionTime": 0.5}]}})");
    const Ref<UIElement> element = object->GetComponent<UIElement>();
    element->SetState("A");
    Advance(element, 0.25f);
    // Halfway in time is halfway in x, from 1 to 3. The depth is not blended: it is already 0
    // here, where half of the way from 5 would be 2.5.
    EXPECT_NEAR(object->Position().x, 2, 0.05f);
    EXPECT_EQ(object->Position().z, 0);
    Advance(element, 0.5f);
    EXPECT_EQ(object->Position(), Vec3(3, -4, 0));
}

// An active entry acts when its time is up, not when it starts.
TEST_F(Transitions, AnActiveEntrySwitchesItsObjectWhenItsTimeIsUp) {
    const Ref<SceneObject> parent = Spawn(R"({"RectTransform": {}, "UIElement": {}, "children": {"mark": {
        "active": false, "RectTransform": {}, "UIElement": {},
        "UIActiveTransition": {"states": [{"state": "ON", "isActive": true, "transitionTime": 0.3}]}}}})");
    const Ref<SceneObject> mark = parent->Find("mark");
    parent->GetComponent<UIElement>()->SetState("ON");
    EXPECT_FALSE(mark->ActiveSelf()) << "a hidden child hears its parent's state too, and waits";
    // The mark's own element is advanced, not the parent's. It has to keep time while its object
    // is inactive, or it could never switch itself on. The two steps, 0.2 s and then 0.15 s, fall
    // on either side of the 0.3 s.
    const Ref<UIElement> element = mark->GetComponent<UIElement>();
    Advance(element, 0.2f);
    EXPECT_FALSE(mark->ActiveSelf());
    Advance(element, 0.15f);
    EXPECT_TRUE(mark->ActiveSelf());
}

// The colour that a button's transition ends on is the one that its presses and its enabling come back to.
TEST_F(Transitions, AButtonsColourTransitionSetsTheColourItRestsAt) {
    const Ref<SceneObject> object = Spawn(R"({"RectTransform": {}, "Image": {"color": "#f2f2f2"}, "UIButtonPelluna": {},
        "UIButtonColorTransition": {"states": [{"state": "SELECTED", "color": "#ffeaa0"}]}})");
    const Ref<UIButtonPelluna> button = object->GetComponent<UIButtonPelluna>();
    const Ref<Image> image = object->GetComponent<Image>();
    button->SetStateInstant("SELECTED");
    // Compared as 32-bit colours, so that small differences between floats do not count.
    EXPECT_EQ(Color32::From(image->GetColor()), Color32::From(*Color::Parse("#ffeaa0")));
    button->Disable();
    EXPECT_EQ(image->GetColor(), Color::BLACK);
    // Enabling has to bring back the colour of SELECTED, not the #f2f2f2 that the image was
    // spawned with.
    button->Enable();
    EXPECT_EQ(Color32::From(image->GetColor()), Color32::From(*Color::Parse("#ffeaa0")));
}
