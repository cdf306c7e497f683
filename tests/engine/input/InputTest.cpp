/*
 * Injects pointer, key and text events and checks how they are dealt out to frames. Events that
 * would hide each other within one frame are spread over several, while moves of one finger are
 * merged. What Input reports holds for the frame just run, so each check follows directly on a
 * RunFrames.
 */
#include "engine/input/Input.h"

#include "support/EngineTest.h"

namespace Inject = Input::Inject;
using InputTest = EngineTest;

TEST_F(InputTest, TwoTapsWithinOneFrameAreSpreadOverFour) {
    for (const Vec2& place : {Vec2(10, 20), Vec2(30, 40)}) {
        Inject::Press(place);
        Inject::Release(place);
    }
    // Each tap takes two frames, one for the press and one for the release, so a quick tap is
    // never seen as nothing.
    for (const Vec2& place : {Vec2(10, 20), Vec2(30, 40)}) {
        RunFrames();
        EXPECT_TRUE(Input::WasPointerPressed() && Input::IsPointerHeld() && !Input::WasPointerReleased());
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
        RunFrames();
        EXPECT_TRUE(!Input::WasPointerPressed() && !Input::IsPointerHeld() && Input::WasPointerReleased());
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
        EXPECT_EQ(Input::PointerPosition(), place);
    }
    RunFrames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MovesAddUpWithinAFrameAndOnlyTheFirstFingerIsThePointer) {
    Inject::Press({10, 10}, 5);
    Inject::Press({90, 90}, 6);
    RunFrames();
    Inject::Move({12, 10}, 5);
    Inject::Move({15, 8}, 5);
    Inject::Release({80, 80}, 6);
    RunFrames();
    // The moves (2, 0) and (3, -2) add up to (5, -2). The second finger lifts in the same frame,
    // and the pointer must not follow it.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, -2));
    EXPECT_EQ(Input::PointerPosition(), Vec2(15, 8));
    EXPECT_FALSE(Input::WasPointerReleased());

    RunFrames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());

    Inject::CancelTouches();
    RunFrames();
    EXPECT_TRUE(Input::WasPointerCanceled() && !Input::IsPointerHeld());
}

TEST_F(InputTest, TextTypedAfterAKeyWaitsSoThatTheirOrderIsKept) {
    Inject::Text("ab");
    Inject::KeyPress(Key::BACKSPACE);
    Inject::Text("c");
    RunFrames();
    // If "c" arrived together with the key, a reader could not tell which letter the backspace was
    // meant for.
    EXPECT_EQ(Input::TypedText(), "ab");
    EXPECT_TRUE(Input::WasKeyPressed(Key::BACKSPACE));
    RunFrames();
    EXPECT_EQ(Input::TypedText(), "c");
    EXPECT_FALSE(Input::WasKeyPressed(Key::BACKSPACE));
}
