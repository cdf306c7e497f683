#pragma once

#include <span>
#include <string>

#include "engine/core/Math.h"

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

/// A finger, or the mouse while its left button is held. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    Vec2 position;
    Vec2 deltaPosition;  ///< Since the last frame.
    Vec2 startPosition;

    bool IsOver() const { return phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED; }
};

/// BACK is Escape. The others edit text; the last four are the usual Ctrl shortcuts.
enum class Key { BACK, ENTER, BACKSPACE, DELETE, LEFT, RIGHT, HOME, END, SELECT_ALL, COPY, CUT, PASTE };

/// What the player is doing this frame. It is latched when the frame starts, so everyone sees the same. A press and
/// its release never fall into one frame: the release, and whatever followed it, waits for the next.
namespace Input {

/// In the order in which they began. A touch is listed for the last time in the frame in which it ends.
std::span<const Touch> Touches();
int TouchCount();
Touch GetTouch(int index);

// The primary pointer is the touch that began while there was no other.

/// True from the frame of the press up to, but not in, the frame of the release.
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
/// Whether this frame's release was not the player's own: the app was left, for instance.
bool WasPointerCanceled();
/// Follows the mouse even while no button is held; stays where the last touch ended.
Vec2 PointerPosition();
/// Notches turned this frame; y is positive away from the player.
Vec2 WheelDelta();

bool WasKeyPressed(Key key);
/// This frame's keys in order, with repeats. A frame's text was always typed before its keys.
std::span<const Key> PressedKeys();
/// UTF-8, typed this frame.
const std::string& TypedText();
/// What an input method is composing and has not yet committed.
const std::string& Composition();

/// Asks for text (and an on-screen keyboard, where there is one) for a field at the given screen rectangle.
void StartTextInput(const Rect& field);
void StopTextInput();
bool IsTextInputActive();

std::string Clipboard();
void SetClipboard(const std::string& text);

/// Events for the coming frames, from the window or from a test in its place.
namespace Inject {
void Press(Vec2 position, int fingerId = 0);
void Move(Vec2 position, int fingerId = 0);
void Release(Vec2 position, int fingerId = 0);
void CancelTouches();
void Wheel(Vec2 notches);
void KeyPress(Key key);
void Text(std::string text);
void Compose(std::string text);
}  // namespace Inject

/// Latches the events that are due. The engine calls it at the start of every frame.
void BeginFrame();

}  // namespace Input
