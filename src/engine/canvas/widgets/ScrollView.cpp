/*
 * Moves the content's anchored position between two ends that TravelAlong works out afresh for
 * each use. Drags, the wheel, set positions and coasting all end in MoveContent. LateUpdate lays
 * the content out once after enabling, then either measures the finger's speed or lets the content
 * coast, and last reports any change since the previous frame. The velocity gathered during a drag
 * is what carries the content on after release.
 */
#include "engine/canvas/widgets/ScrollView.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"

REGISTER_TYPE(ScrollView);

namespace {

constexpr float SPRING_TIME = 0.1f;
constexpr float RESTING_SPEED = 1;
constexpr float RUBBER = 0.55f;       ///< How much of a pull past the end shows at first.
constexpr float SPEED_TRACKING = 20;  ///< How quickly the velocity follows the finger, per second.

/// Gives less the further it is pulled, and never more than the view's own size.
float RubberBand(float pull, float viewSize) {
    // The sign of the pull is kept, as only the divisor uses its absolute value. A pull of 1000 in
    // a view of 550 shows 550 / (1 + 1) = 275.
    return viewSize > 0 ? pull * RUBBER / (std::abs(pull) * RUBBER / viewSize + 1) : 0;
}

}  // namespace

float ScrollView::Travel::Clamp(float position) const {
    // Sideways the end lies below the start, so the two must be put in order first.
    return Math::Clamp(position, std::min(start, end), std::max(start, end));
}

void ScrollView::Describe(Fields& fields) {
    fields.Required("m_content", m_content);
    fields("m_viewport", m_viewport);
    fields("m_horizontal", m_horizontal);
    fields("m_vertical", m_vertical);
    fields("m_elastic", m_elastic);
    fields("m_inertia", m_inertia);
    fields("m_decelerationRate", m_decelerationRate);
    fields("m_wheelStep", m_wheelStep);
}

Ref<RectTransform> ScrollView::Viewport() const { return m_viewport ? m_viewport : RectTransform::Of(Owner()); }

void ScrollView::SetHorizontal(bool scrolls) {
    // Must come first: an unset vertical follows the horizontal flag, so turning that on would
    // otherwise turn vertical scrolling off.
    m_vertical = Vertical();
    m_horizontal = scrolls;
}

ScrollView::Travel ScrollView::TravelAlong(int axis) const {
    // Through local positions, which stay right while the screen is being scaled up from nothing.
    const Ref<RectTransform> viewport = Viewport();
    const Rect view = viewport->Rect(), content = m_content->Rect();
    // Becomes the content's position within the viewport less its anchored position, which is what
    // converts one into the other.
    float origin = -m_content->AnchoredPosition()[axis];
    for (SceneObject* object = m_content->Owner(); object && object != viewport->Owner(); object = object->Parent()) {
        origin += object->LocalPosition()[axis];
    }
    const float scale = m_content->Owner()->LocalScale()[axis];
    // Zero when the content fits, which makes both ends equal and pins it to its start.
    const float hidden = std::max(0.0f, content.Size()[axis] * scale - view.Size()[axis]);
    if (axis == 0) {
        // The position at which the left edges meet. Content 500 wide in a view of 300 hides 200,
        // so from a start of 0 the end is -200.
        const float start = view.x - content.x * scale - origin;
        return {start, start - hidden};
    }
    const float start = view.Max().y - content.Max().y * scale - origin;
    // Going up shows the bottom, so here the end is above the start.
    return {start, start + hidden};
}

float ScrollView::Progress(int axis) const {
    const Travel travel = TravelAlong(axis);
    // Avoids dividing by a travel of nearly zero when the content fits.
    if (std::abs(travel.end - travel.start) < 0.01f) return 0;
    return (m_content->AnchoredPosition()[axis] - travel.start) / (travel.end - travel.start);
}

void ScrollView::SetProgress(int axis, float progress) {
    if (!std::isfinite(progress)) return;
    // The list may have been filled in this very frame.
    Layout::Update(Owner());
    const Travel travel = TravelAlong(axis);
    // Progress outside 0 to 1 is not clamped here; Coast brings the content back later.
    MoveContent(axis, Math::LerpUnclamped(travel.start, travel.end, progress));
    m_velocity[axis] = 0;
}

void ScrollView::MoveContent(int axis, float position) {
    Vec2 anchored = m_content->AnchoredPosition();
    anchored[axis] = position;
    m_content->SetAnchoredPosition(anchored);
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    // The longer direction of the movement decides, and a tie counts as vertical.
    return Scrolls(moved.x > moved.y ? 0 : 1);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const std::optional<Vec2> point = Viewport()->ScreenToLocal(event.position);
    // Without a grab point the drag never starts, and OnDrag ignores the events that follow.
    if (!point) return;
    m_dragging = true;
    m_grabPoint = *point;
    m_grabbedAt = m_lastPosition = m_content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> point = Viewport()->ScreenToLocal(event.position);
    if (!m_dragging || !point) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        // Worked out from the grab rather than from the content's present place, so the rubber
        // band's reduction does not build up from event to event.
        const float wanted = (m_grabbedAt + *point - m_grabPoint)[axis];
        const float allowed = TravelAlong(axis).Clamp(wanted);
        MoveContent(axis, allowed + (m_elastic ? RubberBand(wanted - allowed, Viewport()->Size()[axis]) : 0));
    }
}

// A view that only scrolls sideways refuses an upright notch, yet still receives it as the nearest
// handler when no view above is willing. OnScroll then turns it sideways.
bool ScrollView::WantsScroll(const PointerEvent& event) const {
    return Scrolls(std::abs(event.scrollDelta.x) > std::abs(event.scrollDelta.y) ? 0 : 1);
}

void ScrollView::OnScroll(const PointerEvent& event) {
    Vec2 step = -event.scrollDelta * m_wheelStep;
    // Most mice have only the one wheel.
    if (!Vertical()) step.x -= step.y;
    StopMovement();
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrolls(axis)) MoveContent(axis, TravelAlong(axis).Clamp(m_content->AnchoredPosition()[axis] + step[axis]));
    }
}

void ScrollView::Coast(int axis, float seconds) {
    const Travel travel = TravelAlong(axis);
    float position = m_content->AnchoredPosition()[axis];
    float& speed = m_velocity[axis];
    // Beyond an end the spring takes over from the coasting, and SmoothDamp updates the stored
    // velocity through the reference.
    if (const float rest = travel.Clamp(position); m_elastic && std::abs(rest - position) > 0.05f) {
        position = Math::SmoothDamp(position, rest, speed, SPRING_TIME, Math::INF, seconds);
    } else {
        // The power makes the slowing independent of the frame rate: at 0.135, a speed of 1000 is
        // 135 after one second, however many frames that took.
        speed *= std::pow(m_decelerationRate, seconds);
        if (!m_inertia || std::abs(speed) < RESTING_SPEED) speed = 0;
        position += speed * seconds;
        // An elastic view may run past its end while it has speed, and is sprung back from the
        // next frame on. Otherwise it stops exactly at the end.
        if (position != travel.Clamp(position) && (!m_elastic || speed == 0)) {
            position = travel.Clamp(position);
            speed = 0;
        }
    }
    MoveContent(axis, position);
}

void ScrollView::LateUpdate() {
    const float seconds = std::min(Time::UnscaledDelta(), Time::MAX_DELTA);
    // The finger's speed is divided by this time, so a frame of no length is skipped.
    if (!m_content || seconds <= 0) return;
    if (!m_laidOut) {
        // Content that was not authored at its start goes there at once, rather than being seen to spring.
        m_laidOut = true;
        Layout::Update(Owner());
        for (int axis = 0; axis < 2; ++axis) {
            if (Scrolls(axis)) MoveContent(axis, TravelAlong(axis).Clamp(m_content->AnchoredPosition()[axis]));
        }
    }

    if (m_dragging) {
        const Vec2 fingerSpeed = (m_content->AnchoredPosition() - m_lastPosition) / seconds;
        // Blends over several frames, so that one uneven frame does not decide the throw. A frame
        // of 0.02 seconds moves the velocity 40% of the way.
        m_velocity = Math::Lerp(m_velocity, fingerSpeed, seconds * SPEED_TRACKING);
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            if (Scrolls(axis)) Coast(axis, seconds);
        }
    }
    const Vec2 position = m_content->AnchoredPosition();
    // Compares with the previous frame, so moves made by other code are reported too.
    if (std::exchange(m_lastPosition, position) != position) OnValueChanged(NormalizedPosition());
}

void ScrollView::OnDisabled() {
    m_dragging = false;
    // Makes the next enabling lay out and clamp the content again.
    m_laidOut = false;
    StopMovement();
}
