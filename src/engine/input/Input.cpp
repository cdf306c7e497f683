/*
 * Queues input events as they are injected and, once a frame, applies them to a state that the
 * queries then read. An event that would hide something else from the same frame stays queued, and
 * everything behind it waits too, so order is kept and quick input spreads over several frames.
 * One finger at a time is primary and drives the pointer; the others appear only as touches.
 * Queries therefore give the same answer throughout a frame, and injected input shows only after
 * the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/ResetHook.h"
#include "engine/window/Window.h"

namespace {

struct InputEvent {
    enum class Type { PRESS, MOVE, RELEASE, CANCEL, WHEEL, KEY, TEXT, COMPOSE };

    Type type;
    // For WHEEL this holds the notches turned instead of a place.
    Vec2 position;
    int fingerId = 0;
    Key key = Key::BACK;
    std::string text;
};

/// What lasts for one frame only.
struct Frame {
    bool pressed = false;
    bool released = false;
    bool canceled = false;
    Vec2 wheel;
    std::vector<Key> keys;
    std::string text;
};

struct State {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    std::optional<int> primaryFinger;
    Vec2 pointer;
    Frame frame;
    std::string composition;
    bool textInputActive = false;
    std::string clipboard;  ///< Stands in for the desktop's while there is no window.
};

State s_state;
const ResetHook s_reset([] { s_state = {}; }, ResetScope::SHUTDOWN);
const FrameHook s_latch(FramePhase::INPUT, Input::BeginFrame);

// The pointer is good only until the touch list next grows or shrinks.
Touch* FindTouch(int fingerId) {
    const auto found = std::ranges::find(s_state.touches, fingerId, &Touch::fingerId);
    return found != s_state.touches.end() ? &*found : nullptr;
}

bool AnyTouchIs(TouchPhase phase) {
    return std::ranges::find(s_state.touches, phase, &Touch::phase) != s_state.touches.end();
}

/// Whether applying the event now would hide something else that has happened in this frame.
bool MustWait(const InputEvent& event) {
    using enum InputEvent::Type;
    const Touch* touch = FindTouch(event.fingerId);
    switch (event.type) {
        // After a release, a new press waits a frame, so that the pointer is never released and
        // pressed again in one frame. A finger whose ended touch is still listed waits as well,
        // since BeginTouch would ignore it.
        case PRESS: return s_state.frame.released || (touch && touch->IsOver());
        case MOVE:
        // A touch shows its BEGAN phase for a whole frame: its move or release waits until
        // BeginFrame has made it STATIONARY.
        case RELEASE: return touch && (touch->phase == TouchPhase::BEGAN || touch->IsOver());
        case CANCEL: return AnyTouchIs(TouchPhase::BEGAN);
        // Text may be followed by keys within a frame but never preceded by them, so a reader that
        // takes the text first keeps the typed order.
        case TEXT: return !s_state.frame.keys.empty();
        default: return false;
    }
}

void BeginTouch(int fingerId, Vec2 position) {
    if (FindTouch(fingerId)) return;
    // Also true for an empty list. If finger 1 lifts while finger 2 is still down, finger 2 does
    // not take over, and no later finger becomes primary until all the touches are over.
    if (std::ranges::all_of(s_state.touches, &Touch::IsOver)) {
        s_state.primaryFinger = fingerId;
        s_state.pointer = position;
        s_state.frame.pressed = true;
    }
    s_state.touches.push_back({.fingerId = fingerId, .position = position, .startPosition = position});
}

void MoveTouch(Touch& touch, Vec2 position) {
    // A move to the same place leaves the phase alone, so the touch still counts as stationary.
    if (position == touch.position) return;
    // Adds up over the frame: moves from 10 to 12 and then to 15 give a delta of 5.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    touch.phase = TouchPhase::MOVED;
    // An empty optional equals no finger, so without a primary one the pointer stays put.
    if (touch.fingerId == s_state.primaryFinger) s_state.pointer = position;
}

void EndTouch(Touch& touch, TouchPhase phase) {
    // Keeps a cancel from overwriting touches that have already ended in this frame.
    if (touch.IsOver()) return;
    touch.phase = phase;
    if (touch.fingerId != s_state.primaryFinger) return;
    s_state.primaryFinger.reset();
    // Set for a cancel as well, so code that acts on a release has to check for cancellation too.
    s_state.frame.released = true;
    s_state.frame.canceled = phase == TouchPhase::CANCELED;
}

void Apply(const InputEvent& event) {
    using enum InputEvent::Type;
    Touch* touch = FindTouch(event.fingerId);
    switch (event.type) {
        case PRESS: BeginTouch(event.fingerId, event.position); break;
        case MOVE:
            if (touch) MoveTouch(*touch, event.position);
            // Hovering: with no touch listed, a move still carries the pointer along.
            if (s_state.touches.empty()) s_state.pointer = event.position;
            break;
        case RELEASE:
            if (!touch) break;
            // Takes in the last stretch of movement first; EndTouch then replaces the MOVED phase
            // this may set.
            MoveTouch(*touch, event.position);
            EndTouch(*touch, TouchPhase::ENDED);
            break;
        case CANCEL:
            for (Touch& each : s_state.touches) EndTouch(each, TouchPhase::CANCELED);
            break;
        case WHEEL: s_state.frame.wheel += event.position; break;
        case KEY: s_state.frame.keys.push_back(event.key); break;
        case TEXT:
            s_state.frame.text += event.text;
            // Committed text takes the place of the composition that led to it.
            s_state.composition.clear();
            break;
        case COMPOSE: s_state.composition = event.text; break;
    }
}

}  // namespace

namespace Input {

// The span views live state, so it must not be kept past the next BeginFrame.
std::span<const Touch> Touches() { return s_state.touches; }
int TouchCount() { return int(s_state.touches.size()); }
// Returns a copy; an index out of range, negative ones included, throws std::out_of_range.
Touch GetTouch(int index) { return s_state.touches.at(index); }

bool IsPointerHeld() { return s_state.primaryFinger.has_value(); }
bool WasPointerPressed() { return s_state.frame.pressed; }
bool WasPointerReleased() { return s_state.frame.released; }
bool WasPointerCanceled() { return s_state.frame.canceled; }
Vec2 PointerPosition() { return s_state.pointer; }
Vec2 WheelDelta() { return s_state.frame.wheel; }

bool WasKeyPressed(Key key) { return std::ranges::count(s_state.frame.keys, key) > 0; }
std::span<const Key> PressedKeys() { return s_state.frame.keys; }
const std::string& TypedText() { return s_state.frame.text; }
const std::string& Composition() { return s_state.composition; }

void StartTextInput(const Rect& field) {
    s_state.textInputActive = true;
    if (Window* window = Window::Shown()) window->StartTextInput(field);
}

void StopTextInput() {
    s_state.textInputActive = false;
    // Drops unfinished composition, which would otherwise remain visible after the field is left.
    s_state.composition.clear();
    if (Window* window = Window::Shown()) window->StopTextInput();
}

bool IsTextInputActive() { return s_state.textInputActive; }

std::string Clipboard() { return Window::Shown() ? Window::Shown()->Clipboard() : s_state.clipboard; }

void SetClipboard(const std::string& text) {
    s_state.clipboard = text;
    if (Window* window = Window::Shown()) window->SetClipboard(text);
}

namespace Inject {

using enum InputEvent::Type;

void Press(Vec2 position, int fingerId) { s_state.queue.push_back({PRESS, position, fingerId}); }
void Move(Vec2 position, int fingerId) { s_state.queue.push_back({MOVE, position, fingerId}); }
void Release(Vec2 position, int fingerId) { s_state.queue.push_back({RELEASE, position, fingerId}); }
void CancelTouches() { s_state.queue.push_back({CANCEL}); }
void Wheel(Vec2 notches) { s_state.queue.push_back({WHEEL, notches}); }
void KeyPress(Key key) { s_state.queue.push_back({.type = KEY, .key = key}); }
void Text(std::string text) { s_state.queue.push_back({.type = TEXT, .text = std::move(text)}); }
void Compose(std::string text) { s_state.queue.push_back({.type = COMPOSE, .text = std::move(text)}); }

}  // namespace Inject

void BeginFrame() {
    s_state.frame = {};
    // Ended touches go only now, after being visible for the rest of the frame in which they
    // ended.
    std::erase_if(s_state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : s_state.touches) {
        touch.phase = TouchPhase::STATIONARY;
        touch.deltaPosition = {};
    }
    // Stops at the first event that must wait. The resets above clear every reason for waiting, so
    // a queue that is not empty always advances by at least one event per frame.
    for (; !s_state.queue.empty() && !MustWait(s_state.queue.front()); s_state.queue.pop_front()) {
        Apply(s_state.queue.front());
    }
}

}  // namespace Input
