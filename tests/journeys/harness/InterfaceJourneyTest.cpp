/*
 * Builds a small form scene and checks what a journey can see, tap and type in it. Each test
 * starts with a blocker over the whole canvas, so those that tap must first destroy it. Taps then
 * go through the harness to the pointer handlers, whose effects are read back from the components
 * and labels.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/pointer/PointerEvent.h"
#include "journeys/harness/Journey.h"

namespace {

class ClickCounter : public Component, public PointerHandler {
public:
    void OnPointerClick(const PointerEvent&) override { ++clicks; }

    int clicks = 0;
};

REGISTER_TYPE(ClickCounter);

class InterfaceJourney : public Journey {
protected:
    InterfaceJourney() {
        // The blocker stretches over the canvas as the last child, in front of the button, the
        // field and the buoy.
        AddTemplate("form", R"({"children": {
            "camera": {"pos": [0, 0, -20], "Camera": {}},
            "buoy": {"extends": "render/green"},
            "ui": {"Canvas": {}, "CanvasScaler": {}, "CanvasGroup": {}, "children": {
                "button": {
                    "RectTransform": {"pos": [0, 300], "size": [300, 100]}, "HitArea": {}, "ClickCounter": {},
                    "children": {"caption": {"RectTransform": {"anchor": "stretch"}, "Label": {"text": "Swim"}}}
                },
                "field": {
                    "RectTransform": {"pos": [0, -300], "size": [300, 100]}, "HitArea": {},
                    "TextInput": {"label": "text"},
                    "children": {"text": {"RectTransform": {"anchor": "stretch"}, "Label": {}}}
                },
                "blocker": {"RectTransform": {"anchor": "stretch"}, "HitArea": {}}
            }}
        }})");
        LaunchScene("form");
    }
};

}  // namespace

TEST_F(InterfaceJourney, ATapWaitsUntilNothingCoversItsTarget) {
    EXPECT_TRUE(IsVisible("button") && IsVisible("buoy"));
    // Being covered stops a tap but not sight: all three are out of reach.
    EXPECT_FALSE(CanTap("button") || CanTap("button/caption") || CanTap("buoy"));
    EXPECT_EQ(Tappable(), "");

    Destroy(Find("blocker"), 2);
    // Tap runs frames until the caption can be touched and rests; the click then counts on its
    // parent, the button.
    Tap("ui/caption");
    EXPECT_EQ(Find("button")->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_TRUE(CanTap("buoy"));
    EXPECT_EQ(Tappable(), "form/ui/button\nform/ui/field\n");
    EXPECT_EQ(TextOf("button"), "Swim");
}

TEST_F(InterfaceJourney, WhatHasFadedOrSlidAwayIsNotVisible) {
    const Ref<RectTransform> button = Find("button")->GetComponent<RectTransform>();
    button->SetAnchoredPosition({2000, 0});
    EXPECT_FALSE(IsVisible("button"));

    button->SetAnchoredPosition({});
    // Were the button still off screen, the check after the fade would pass whatever the alpha.
    ASSERT_TRUE(IsVisible("button"));
    Find("ui")->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_FALSE(IsVisible("button"));
}

TEST_F(InterfaceJourney, TypingReachesTheFieldThatWasTapped) {
    Destroy(Find("blocker"));
    Tap("field");
    // Type gives up unless a field takes the keyboard within a second, so the tap comes first.
    Type("Finny");
    PressKey(Key::BACKSPACE);
    EXPECT_EQ(TextOf("field"), "Finn");
}
