#pragma once

#include <vector>

#include "engine/canvas/pointer/EventSystem.h"
#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

/// Turns the primary pointer into the presses, drags, taps and releases that the game listens to. Positions are screen
/// pixels, and times are real, so neither slow motion nor a pause changes what counts as a tap.
class InputControl {
public:
    InputControl();

    /// How far a tap may end from where it began, as a part of the screen's shorter side as that is now.
    void SetMinTapRange(float range);
    /// A press that lasts this long is no tap.
    void SetMinTapTime(float time) { m_minTapTime = time; }

    /// Once a frame.
    void Update();

    /// Whether the pointer is over anything of the interface that is not tagged "IgnoreClicks". Asked every frame by
    /// the home, so it makes no list of its own.
    bool IsInputOverUI();
    /// Waits until the pointer is down off the interface, which it may be already, or for the back key. The game's
    /// one instance lives as long as anything that waits.
    Sequence WaitForClick(bool includeBackButton);

    /// A prompt that any tap sends away, such as a lesson's bubble, says here which presses are its own: one that it
    /// takes only sends it away, and no button under it takes that press as well. One prompt at a time.
    static void SetTapPrompt(Delegate<bool(Vec2)> takesPressAt);
    static void ClearTapPrompt(const Delegate<bool(Vec2)>& takesPressAt);
    /// Whether a press at this screen position belongs to the prompt that waits for a tap, if any.
    static bool PromptTakesPressAt(Vec2 position);

    Event<Vec2> OnDown;
    /// The movement and the position before it, in every later frame of a press, even without movement.
    Event<Vec2, Vec2> OnDragged;
    // Both are given the position in the last frame of the press, and the tap comes first.
    Event<Vec2> OnTapped;
    Event<Vec2> OnUp;

private:
    Vec2 m_posDown;
    Vec2 m_posLast;
    float m_timeDown = 0.0f;
    float m_minTapTime = 0.5f;
    float m_minTapRange = 0.0f;  ///< A part of the screen's shorter side.
    float m_minTapRangeRawSqr = 0.0f;
    PointerEvent eventDataCurrentPosition;  // NOLINT(readability-identifier-naming): the name the design fixes
    std::vector<RaycastResult> m_raycastResults;
};
