/*
 * Keeps debug shapes for their time and hides them afterwards, through static functions that work
 * on one started instance. A draw call builds a shape, files it as one-frame or timed, and shows
 * it at once. Update ages the timed shapes and collects those whose time is up, and a sequence
 * that wakes at the end of each frame hides whatever is still waiting to go. OnStart must have run
 * before a draw call, because it sets the instance and loads the material that shapes are given.
 */
#include "foundation/debug/DebugDrawer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"

REGISTER_TYPE(DebugDrawer);

namespace {

/// The plain coloured material of in-world lines.
constexpr const char* DEBUG_MATERIAL = "materials/normal";

}  // namespace

void DebugDrawer::Describe(Fields& fields) {
    fields("DefaultPointDrawSize", DefaultPointDrawSize);
    fields("LineWidth", LineWidth);
}

// The arguments particular to a shape come first and the common ones follow, so a new shape's
// constructor must end with colour, duration, line width, draw mode and material in that order.
// Line width and material are read from the instance at the time of the call.
template <class T, class... Args>
std::shared_ptr<T> DebugDrawer::DebugDraw(float duration, DrawMode drawMode, Color color, Args&&... args) {
    DebugDrawer& drawer = *s_instance;
    auto shape = std::make_shared<T>(std::forward<Args>(args)..., color, duration, drawer.LineWidth, drawMode,
                                     drawer.DebugMaterial);
    // Nothing but zero is smaller in size than the smallest positive float, so this tests for
    // DrawOneFrame. A negative duration such as DrawForever counts as timed and goes to the active
    // list.
    const bool oneFrame = std::abs(duration) < std::numeric_limits<float>::denorm_min();
    (oneFrame ? drawer.m_oneFrameDraws : drawer.m_activeObjects).push_back(shape);
    shape->Show();
    return shape;
}

void DebugDrawer::DrawLine(Vec3 from, Vec3 to, Color color, float duration, DrawMode drawMode) {
    DebugDraw<DebugDrawLine>(duration, drawMode, color, from, to);
}

void DebugDrawer::DrawTriangle(Vec3 p0, Vec3 p1, Vec3 p2, Color color, float duration, DrawMode drawMode) {
    DebugDraw<DebugDrawTriangle>(duration, drawMode, color, p0, p1, p2);
}

void DebugDrawer::DrawTriangle(std::span<const Vec3> corners, Color color, float duration, DrawMode drawMode) {
    if (corners.size() < 3) throw std::invalid_argument("A triangle needs three corners");
    DrawTriangle(corners[0], corners[1], corners[2], color, duration, drawMode);
}

void DebugDrawer::DrawCircle(Vec3 center, float radius, Vec3 forward, Color color, float duration, int resolution,
                             DrawMode drawMode) {
    // The constructor takes forward before center, unlike this function. Both are Vec3, so a
    // mix-up would still compile.
    DebugDraw<DebugDrawCircle>(duration, drawMode, color, forward, center, radius, resolution);
}

void DebugDrawer::DrawPoint(Vec3 point, Color color, float duration, float size, DrawMode drawMode) {
    DebugDraw<DebugDrawPoint>(duration, drawMode, color, point, size < 0.0f ? s_instance->DefaultPointDrawSize : size);
}

void DebugDrawer::DrawBounds(const Bounds& bound, Color color, float duration, DrawMode drawMode) {
    DebugDraw<DebugDrawBound>(duration, drawMode, color, bound);
}

std::shared_ptr<DebugDrawSpline> DebugDrawer::DrawSpline(std::vector<Vec3> spline, Color color, float duration,
                                                         DrawMode drawMode) {
    return DebugDraw<DebugDrawSpline>(duration, drawMode, color, std::move(spline));
}

std::shared_ptr<DebugDrawLine> DebugDrawer::StartLine(Vec3 from, Vec3 to, Color color, DrawMode drawMode) {
    // So long a duration files the line among the active objects, where ClearAllActive can reach
    // it.
    return DebugDraw<DebugDrawLine>(std::numeric_limits<float>::max(), drawMode, color, from, to);
}

std::shared_ptr<DebugDrawCircle> DebugDrawer::StartCircle(Vec3 center, float radius, Vec3 forward, Color color,
                                                          int resolution, DrawMode drawMode) {
    return DebugDraw<DebugDrawCircle>(std::numeric_limits<float>::max(), drawMode, color, forward, center, radius,
                                      resolution);
}

void DebugDrawer::ClearAllActive() {
    DebugDrawer& drawer = *s_instance;
    // Clearing only hands the shapes over; the next Update or end of frame hides them. The
    // moved-from pointers left behind are null, so the list must be emptied before Update walks it
    // again.
    std::ranges::move(drawer.m_activeObjects, std::back_inserter(drawer.m_expiredObjects));
    drawer.m_activeObjects.clear();
}

DebugDrawObject::GizmoLines DebugDrawer::GizmoLines() {
    DebugDrawObject::GizmoLines lines;
    // Expired shapes are not visited, so cleared ones drop out of this view at once.
    for (const auto* list : {&s_instance->m_activeObjects, &s_instance->m_oneFrameDraws}) {
        for (const Shape& shape : *list) {
            if (shape->IsShowing() && shape->ShouldDraw(DrawMode::Gizmo)) shape->DrawInScene(lines);
        }
    }
    return lines;
}

void DebugDrawer::OnStart() {
    // A refused instance returns before it starts the sequence, and Update and OnDestroyed also
    // check for it, so it never touches the registered one.
    if (s_instance && s_instance != this) {
        return Log::Error("Can't have more than one DebugDrawer in scene. {} will be ignored", Name());
    }
    s_instance = this;
    DebugMaterial = Resources::Load<Material>(DEBUG_MATERIAL);
    StartSequence(CoAfterRender());
}

void DebugDrawer::OnDestroyed() {
    if (s_instance == this) s_instance = nullptr;
}

void DebugDrawer::Update() {
    if (s_instance != this) return;
    const float dt = Time::Delta();
    for (const Shape& shape : m_activeObjects) {
        shape->Update(dt);
        // The shape is only noted here, since erasing it now would upset the loop over the same
        // list.
        if (shape->HasExpired()) m_expiredObjects.push_back(shape);
    }
    // The exchange empties the member first, so CoAfterRender does not meet these shapes again.
    for (const Shape& shape : std::exchange(m_oneFrameDraws, {})) {
        shape->Update(dt);
        shape->Hide();
    }
    for (const Shape& shape : m_expiredObjects) {
        shape->Hide();
        // The reference points into the expired list, so erasing from the active one leaves it
        // valid. The expired list is not emptied here, so CoAfterRender hides these shapes a
        // second time and Hide must tolerate that. For shapes from ClearAllActive there is nothing
        // left to erase.
        std::erase(m_activeObjects, shape);
    }
}

Sequence DebugDrawer::CoAfterRender() {
    while (true) {
        co_await EndOfFrame();
        // Those cleared since the frame step are hidden here too, so that no line object of theirs is left behind.
        for (const Shape& shape : std::exchange(m_expiredObjects, {})) shape->Hide();
        for (const Shape& shape : std::exchange(m_oneFrameDraws, {})) shape->Hide();
    }
}
