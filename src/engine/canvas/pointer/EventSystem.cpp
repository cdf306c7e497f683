/*
 * Finds what lies under the pointer and carries a press from down to up, click or drag. Update
 * runs once in its frame phase: it first ends a press that was cut short, then begins a new one or
 * moves and perhaps ends the current one, and last handles the wheel. The press lives in s_press
 * between frames. Raycasts give the target, the nearest object with a suitable handler is looked
 * up from there, and Send delivers to its handlers.
 */
#include "engine/canvas/pointer/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasWalk.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/core/ResetHook.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

constexpr float DRAG_THRESHOLD = 14;  ///< Canvas units.

// The press in progress. Its event is updated as the pointer moves, while the target and the press
// position stay those of the start.
struct Press {
    PointerEvent event;
    Ref<SceneObject> pressed;  ///< Has had a down and is owed an up.
    // Null until the drag threshold is passed, and also after it if no object handles drags.
    Ref<SceneObject> dragged;
};

std::optional<Press> s_press;
bool s_enabled = true;

const ResetHook s_reset([] {
    s_press.reset();
    s_enabled = true;
});
const FrameHook s_update(FramePhase::POINTER_EVENTS, EventSystem::Update);

class Picker : public CanvasWalk {
public:
    Picker(const Camera& camera, Vec2 position, std::vector<RaycastResult>& hits)
        : m_camera(camera), m_position(position), m_hits(hits) {}

private:
    bool Wants(const State& state) const override { return state.groups.blocksRaycasts; }

    void Visit(Graphic& graphic, const State& state) override {
        if (state.takesInput && graphic.IsRaycastTarget() && IsOver(*graphic.RectTransform(), graphic.HitRect())) {
            m_hits.push_back({graphic.Owner(), &graphic, graphic.Owner()->Tag()});
        }
    }

    bool EnterMask(const RectTransform& mask) override { return IsOver(mask, mask.Rect()); }

    bool IsOver(const RectTransform& space, const Rect& rect) const {
        // A position that cannot be mapped into the rectangle's space counts as a miss.
        const std::optional<Vec2> point = space.ScreenToLocal(m_position, m_camera);
        return point && rect.Contains(*point);
    }

    const Camera& m_camera;
    Vec2 m_position;
    std::vector<RaycastResult>& m_hits;
};

// Collects references before anything is called, so handlers may add or remove components without
// disturbing the loop in Send. Gives an empty list for a null object.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(Ref<SceneObject> object) {
    std::vector<Ref<Component>> handlers;
    if (!object) return handlers;
    for (const auto& component : object->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
            handlers.emplace_back(component.get());
        }
    }
    return handlers;
}

template <class Handler>
Ref<SceneObject> NearestHandler(Ref<SceneObject> object) {
    while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
    return object;
}

/// The nearest object all of whose handlers want the event; failing that, the nearest with any.
template <class Handler>
Ref<SceneObject> NearestWilling(bool (Handler::*wants)(const PointerEvent&) const, const PointerEvent& event) {
    const Ref<SceneObject> nearest = NearestHandler<Handler>(event.target);
    const auto isWilling = [&](const Ref<Component>& each) { return (dynamic_cast<Handler&>(*each).*wants)(event); };
    // Each step resumes the search above the object that refused. If all refuse, the nearest one
    // gets the event after all.
    for (Ref<SceneObject> object = nearest; object; object = NearestHandler<Handler>(object->Parent())) {
        if (std::ranges::all_of(HandlersOn<Handler>(object), isWilling)) return object;
    }
    return nearest;
}

// The event is taken by value, so each handler of this call reads the same one even if the stored
// press changes meanwhile. An exception is logged and the remaining handlers still run.
template <class Handler>
void Send(Ref<SceneObject> object, void (Handler::*method)(const PointerEvent&), PointerEvent event) {
    for (const Ref<Component>& handler : HandlersOn<Handler>(object)) {
        try {
            // An earlier handler may have destroyed this one, so the reference is tested again
            // just before the call.
            if (handler) (dynamic_cast<Handler&>(*handler).*method)(event);
        } catch (...) {
            Log::CurrentException(object ? object->Path() : "a pointer handler");
        }
    }
}

Ref<SceneObject> ForemostAt(Vec2 position) {
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().object;
}

void Begin(Vec2 position) {
    const PointerEvent event{.position = position, .pressPosition = position, .target = ForemostAt(position)};
    s_press = Press{event, NearestHandler<PointerHandler>(event.target)};
    // Unlike other events, this one goes to every object up the chain, so that each coasting
    // scroll view above the finger stops. The object is tested again after Send because a handler
    // may have destroyed it.
    for (Ref<SceneObject> object = event.target; object; object = object ? object->Parent() : nullptr) {
        Send(object, &DragHandler::OnPotentialDrag, event);
    }
    Send(s_press->pressed, &PointerHandler::OnPointerDown, event);
}

void Move(Press& press, Vec2 position) {
    PointerEvent& event = press.event;
    event.delta = position - event.position;
    event.position = position;
    // No drag event is sent for a frame without movement.
    if (event.delta == Vec2()) return;

    if (!event.dragging) {
        const float pixelsPerUnit = CanvasScaler::ScaleToContain(CanvasScaler::DESIGN_RESOLUTION, Screen::Size());
        // Measured from the press, not from the last frame, so slow drags count too. At 2 pixels a
        // unit the pointer must travel 28 pixels. Once set, the dragging flag lasts until the
        // press ends, even if the pointer returns.
        if (Math::Length(position - event.pressPosition) < DRAG_THRESHOLD * pixelsPerUnit) return;
        event.dragging = true;
        press.dragged = NearestWilling(&DragHandler::WantsDrag, event);
        Send(press.dragged, &DragHandler::OnBeginDrag, event);
        if (press.dragged && press.dragged != press.pressed) {
            // Clearing the pressed object as it gets its up keeps End from sending a second up or
            // a click. An object that is both pressed and dragged keeps its press.
            Send(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, event);
        }
    }
    Send(press.dragged, &DragHandler::OnDrag, event);
}

void End(bool mayClick) {
    if (!s_press) return;
    // Copied and cleared before any handler runs, so handlers called from here find no press in
    // progress.
    const Press press = *s_press;
    s_press.reset();
    const auto overPressed = [&] { return EventSystem::ClickTargetAt(press.event.position) == press.pressed; };
    // Tested before the up is sent, because the handlers of the up may move or hide what is under
    // the pointer.
    bool clicks = mayClick && press.pressed && overPressed();
    Send(press.pressed, &PointerHandler::OnPointerUp, press.event);
    // A button that shrinks while it is held may have drawn its edge in from under a finger that never moved; back at
    // its size, that finger is on it again.
    if (mayClick && press.pressed && !clicks && !press.event.dragging) clicks = overPressed();
    if (clicks) Send(press.pressed, &PointerHandler::OnPointerClick, press.event);
    Send(press.dragged, &DragHandler::OnEndDrag, press.event);
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
    std::vector<RaycastResult> hits;
    RaycastAll(PointerEvent{.position = screenPosition}, hits);
    return hits;
}

void EventSystem::RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results) {
    std::vector<Ref<Canvas>> canvases = Canvas::All();
    // Drops null canvases and those without a camera, which the code below dereferences unchecked.
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) {
        return !canvas || !canvas->SortsItself() || !canvas->IsShown() || !canvas->WorldCamera();
    });
    for (const Ref<Canvas>& canvas : canvases) canvas->FitToCamera();
    std::ranges::stable_sort(canvases, {}, [](const Ref<Canvas>& canvas) {
        const Ref<Camera> camera = canvas->WorldCamera();
        const float distance = glm::dot(canvas->Owner()->Position(), camera->Owner()->Forward());
        // Sorted from back to front. Of two canvases equal in depth and key, at distances 5 and
        // 10, the one at 10 comes first (-10 < -5), and the reversal below puts the one at 5 in
        // front.
        return std::tuple(camera->Depth(), canvas->Sorting().Key(), -distance);
    });

    results.clear();
    for (const Ref<Canvas>& canvas : canvases) Picker(*canvas->WorldCamera(), eventData.position, results).Run(*canvas);
    // Reverses the canvases and the hits within each alike, so a graphic visited later counts as
    // further forward.
    std::ranges::reverse(results);
}

Ref<SceneObject> EventSystem::ClickTargetAt(Vec2 screenPosition) {
    return NearestHandler<PointerHandler>(ForemostAt(screenPosition));
}

bool EventSystem::IsEnabled() { return s_enabled; }
void EventSystem::SetEnabled(bool enabled) { s_enabled = enabled; }

void EventSystem::Update() {
    const Vec2 position = Input::PointerPosition();
    // A new press while the old one is still open closes the old one without a click, so that its
    // object still gets its up.
    if (s_press && (!s_enabled || Input::WasPointerPressed() || Input::WasPointerCanceled())) End(false);
    if (!s_enabled) return;

    if (Input::WasPointerPressed()) {
        Begin(position);
    } else if (s_press) {
        Move(*s_press, position);
        // Runs after Move, so the release is judged at the latest position. The frame of the press
        // skips this branch; a tap that is already over by then ends in the next update.
        if (!Input::IsPointerHeld()) End(true);
    }

    if (Input::WheelDelta() != Vec2()) {
        const PointerEvent event{
            .position = position, .scrollDelta = Input::WheelDelta(), .target = ForemostAt(position)};
        Send(NearestWilling(&WheelHandler::WantsScroll, event), &WheelHandler::OnScroll, event);
    }
}
