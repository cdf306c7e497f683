#include "foundation/debug/DebugDrawer.h"

REGISTER_TYPE(DebugDrawer);

using Shape = DebugDrawer::Shape;
using Stroke = DebugDrawObject::Stroke;

void DebugDrawer::Describe(Fields& fields) {
    fields("DefaultPointDrawSize", m_defaultPointDrawSize);
    fields("LineWidth", m_lineWidth);
}

Shape DebugDrawer::DrawLine(Vec3 from, Vec3 to, Color color, float duration, DrawMode drawMode) {
    return DebugDraw({Stroke{"DebugDrawLine", {from, to}}}, color, duration, drawMode);
}

Shape DebugDrawer::DrawTriangle(Vec3 p0, Vec3 p1, Vec3 p2, Color color, float duration, DrawMode drawMode) {
    return DebugDraw({Stroke{"DebugDrawTriangle", {p0, p1, p2, p0}}}, color, duration, drawMode);
}

Shape DebugDrawer::DrawTriangle(const std::vector<Vec3>& corners, Color color, float duration, DrawMode drawMode) {
    return DrawTriangle(corners.at(0), corners.at(1), corners.at(2), color, duration, drawMode);
}

Shape DebugDrawer::DrawCircle(Vec3 center, float radius, Vec3 forward, Color color, float duration, int resolution,
                              DrawMode drawMode) {
    const Vec3 radial = Math::Normalized(glm::cross(forward, Vec3(1, 0, 0))) * radius;
    Stroke circle{"DebugDrawCircle"};
    for (int i = 0; resolution > 0 && i <= resolution; ++i) {
        const float degrees = 360.0f * static_cast<float>(i % resolution) / static_cast<float>(resolution);
        circle.points.push_back(center + Math::AngleAxis(degrees, forward) * radial);
    }
    return DebugDraw({circle}, color, duration, drawMode);
}

Shape DebugDrawer::DrawPoint(Vec3 point, Color color, float duration, float size, DrawMode drawMode) {
    std::vector<Stroke> strokes;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 half;
        half[axis] = (size < 0.0f ? s_instance->m_defaultPointDrawSize : size) / 2.0f;
        strokes.push_back({fmt::format("DebugDrawPoint_{}Line", "XYZ"[axis]), {point - half, point + half}});
    }
    return DebugDraw(std::move(strokes), color, duration, drawMode);
}

Shape DebugDrawer::DrawBounds(const Bounds& bound, Color color, float duration, DrawMode drawMode) {
    const auto outlineAt = [min = bound.Min(), max = bound.Max()](float y) {
        return std::vector<Vec3>{
            {max.x, y, max.z}, {max.x, y, min.z}, {min.x, y, min.z}, {min.x, y, max.z}, {max.x, y, max.z}};
    };
    const std::vector<Vec3> top = outlineAt(bound.Max().y);
    const std::vector<Vec3> bottom = outlineAt(bound.Min().y);
    std::vector<Stroke> strokes{{"DebugDrawBound_top", top}, {"DebugDrawBound_bottom", bottom}};
    for (int corner = 0; corner < 4; ++corner)
        strokes.push_back({"DebugDrawBound_side", {top[corner], bottom[corner]}});
    return DebugDraw(std::move(strokes), color, duration, drawMode);
}

Shape DebugDrawer::DrawSpline(std::vector<Vec3> spline, Color color, float duration, DrawMode drawMode) {
    return DebugDraw({Stroke{"DebugDrawSpline", std::move(spline)}}, color, duration, drawMode);
}

Shape DebugDrawer::StartLine(Vec3 from, Vec3 to, Color color, DrawMode drawMode) {
    return DrawLine(from, to, color, std::numeric_limits<float>::max(), drawMode);
}

Shape DebugDrawer::StartCircle(Vec3 center, float radius, Vec3 forward, Color color, int resolution,
                               DrawMode drawMode) {
    return DrawCircle(center, radius, forward, color, std::numeric_limits<float>::max(), resolution, drawMode);
}

void DebugDrawer::ClearAllActive() {
    for (const Shape& shape : s_instance->m_shapes) {
        if (shape->Duration() != DrawOneFrame) shape->Hide();
    }
}

void DebugDrawer::OnStart() {
    if (s_instance) return Log::Error("Can't have more than one DebugDrawer in scene. {} will be ignored", Name());
    s_instance = this;
    StartSequence(CoExpireShapes());
}

Shape DebugDrawer::DebugDraw(std::vector<Stroke> strokes, Color color, float duration, DrawMode drawMode) {
    const auto shape =
        std::make_shared<DebugDrawObject>(std::move(strokes), color, duration, s_instance->m_lineWidth, drawMode);
    shape->Show();
    return s_instance->m_shapes.emplace_back(shape);
}

Sequence DebugDrawer::CoExpireShapes() {
    while (true) {
        // Only after drawing, so that every shape is seen at least once.
        co_await EndOfFrame();
        for (const Shape& shape : m_shapes) {
            shape->Update(Time::Delta());
            if (shape->HasExpired()) shape->Hide();
        }
        std::erase_if(m_shapes, [](const Shape& shape) { return !shape->IsShowing(); });
    }
}
