/*
 * Follows one press from frame to frame and reports it through events. Update keeps where the
 * press began, where it was last seen and how long it has lasted, and judges on release whether it
 * was a tap. The tap prompt is static, so all instances share it.
 */
#include "foundation/input/InputControl.h"

#include <algorithm>

#include "engine/canvas/pointer/EventSystem.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "foundation/scene/Tags.h"

namespace {

Delegate<bool(Vec2)> s_tapPrompt;
const ResetHook s_reset([] { s_tapPrompt = nullptr; });

}  // namespace

InputControl::InputControl() {
    m_raycastResults.reserve(10);
    SetMinTapRange(0.05f);
}

void InputControl::SetMinTapRange(float range) {
    m_minTapRange = range;
    const float pixels = m_minTapRange * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // Squared so that Update can compare without a root: 0.05 of a shorter side of 1080 is 54
    // pixels, stored as 2916.
    m_minTapRangeRawSqr = pixels * pixels;
}

void InputControl::Update() {
    const Vec2 position = Input::PointerPosition();
    if (Input::IsPointerHeld()) {
        if (Input::WasPointerPressed()) {
            m_timeDown = 0.0f;
            m_posDown = m_posLast = position;
            OnDown(position);
        } else {
            OnDragged(position - m_posLast, m_posLast);
        }
        // Set after OnDragged, which needs the previous position.
        m_posLast = position;
        // A frame that hitched counts as the game's longest step, so that a slow machine does not turn taps into
        // long presses.
        m_timeDown += std::min(Time::UnscaledDelta(), Time::MAX_DELTA);
    } else if (Input::WasPointerReleased()) {
        // Only the end point is measured, so a press that strays and comes back can still be a
        // tap.
        const bool isTap = m_timeDown < m_minTapTime && Math::SqrLength(position - m_posDown) < m_minTapRangeRawSqr;
        // A cancelled press gives no tap, but still gets its OnUp.
        if (isTap && !Input::WasPointerCanceled()) OnTapped(m_posLast);
        OnUp(m_posLast);
    }
}

bool InputControl::IsInputOverUI() {
    eventDataCurrentPosition.position = Input::PointerPosition();
    EventSystem::RaycastAll(eventDataCurrentPosition, m_raycastResults);
    std::erase_if(m_raycastResults, [](const RaycastResult& hit) { return hit.tag == Tags::IgnoreClicks; });
    return !m_raycastResults.empty();
}

Sequence InputControl::WaitForClick(bool includeBackButton) {
    co_await Until([this, includeBackButton] {
        return (Input::IsPointerHeld() && !IsInputOverUI()) || (includeBackButton && Input::WasKeyPressed(Key::BACK));
    });
}

void InputControl::SetTapPrompt(Delegate<bool(Vec2)> takesPressAt) { s_tapPrompt = std::move(takesPressAt); }

void InputControl::ClearTapPrompt(const Delegate<bool(Vec2)>& takesPressAt) {
    // The comparison keeps one prompt from clearing another that has since replaced it.
    if (s_tapPrompt == takesPressAt) s_tapPrompt = nullptr;
}

bool InputControl::PromptTakesPressAt(Vec2 position) { return s_tapPrompt(position); }
