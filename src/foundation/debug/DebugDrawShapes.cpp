/*
 * Turns each shape's stored geometry into lines in two forms: DrawInScene appends segments to a
 * list that the caller owns, and BuildLineRenderer makes line objects through AddLine. Circle,
 * point and box compute their points in one private helper that both forms share, so the two
 * cannot drift apart. Only the spline keeps hold of its line object, because its points can change
 * after it has been built.
 */
#include "foundation/debug/DebugDrawShapes.h"

#include <fmt/format.h>

#include "engine/render/LineRenderer.h"

void DebugDrawLine::DrawInScene(GizmoLines& lines) const { lines.emplace_back(m_from, m_to); }

void DebugDrawLine::BuildLineRenderer() { AddLine("DebugDrawLine", std::vector{m_from, m_to}); }

void DebugDrawTriangle::DrawInScene(GizmoLines& lines) const { AddPath(lines, std::vector{m_p0, m_p1, m_p2, m_p0}); }

void DebugDrawTriangle::BuildLineRenderer() { AddLine("DebugDrawTriangle", std::vector{m_p0, m_p1, m_p2, m_p0}); }

Vec3 DebugDrawCircle::PointAt(int index) const {
    const Vec3 radial = glm::length(glm::cross(m_forward, Vec3(1, 0, 0))) > 1e-5f
                            ? Math::Normalized(glm::cross(m_forward, Vec3(1, 0, 0)))
                            : Vec3();
    // The remainder brings the last index back to exactly the first point, so the ring closes
    // without a rounding gap. With a resolution of 4 the step is 90 degrees, and index 4 gives 0
    // degrees again. The resolution must not be 0 here; both callers see to that in their loop
    // conditions.
    const float degrees = 360.0f / static_cast<float>(m_resolution) * static_cast<float>(index % m_resolution);
    return m_center + Math::AngleAxis(degrees, m_forward) * radial * m_radius;
}

void DebugDrawCircle::DrawInScene(GizmoLines& lines) const {
    for (int i = 0; i < m_resolution; ++i) lines.emplace_back(PointAt(i), PointAt(i + 1));
}

void DebugDrawCircle::BuildLineRenderer() {
    std::vector<Vec3> points;
    for (int i = 0; m_resolution > 0 && i <= m_resolution; ++i) points.push_back(PointAt(i));
    AddLine("DebugDrawCircle", points);
}

std::pair<Vec3, Vec3> DebugDrawPoint::Axis(int axis) const {
    Vec3 half;
    // Only this component is set, and the other two must start at zero for the line to stay
    // parallel to its axis. A size of 0.2 reaches 0.1 to either side.
    half[axis] = m_size / 2.0f;
    return {m_point - half, m_point + half};
}

void DebugDrawPoint::DrawInScene(GizmoLines& lines) const {
    for (int axis = 0; axis < 3; ++axis) lines.push_back(Axis(axis));
}

void DebugDrawPoint::BuildLineRenderer() {
    constexpr const char* AXES[] = {"XLine", "YLine", "ZLine"};
    for (int axis = 0; axis < 3; ++axis) {
        const auto [from, to] = Axis(axis);
        AddLine(fmt::format("DebugDrawPoint_{}", AXES[axis]), std::vector{from, to});
    }
}

std::vector<Vec3> DebugDrawBound::OutlineAt(float y) const {
    const Vec3 min = m_bound.Min();
    const Vec3 max = m_bound.Max();
    return {{max.x, y, max.z}, {max.x, y, min.z}, {min.x, y, min.z}, {min.x, y, max.z}, {max.x, y, max.z}};
}

void DebugDrawBound::DrawInScene(GizmoLines& lines) const {
    const std::vector<Vec3> top = OutlineAt(m_bound.Max().y);
    const std::vector<Vec3> bottom = OutlineAt(m_bound.Min().y);
    AddPath(lines, top);
    AddPath(lines, bottom);
    // Both outlines go round in the same order, so equal indexes lie one above the other. The
    // fifth entry repeats the first and is left out, which gives 4 + 4 + 4 edges.
    for (int corner = 0; corner < 4; ++corner) lines.emplace_back(top[corner], bottom[corner]);
}

void DebugDrawBound::BuildLineRenderer() {
    const std::vector<Vec3> top = OutlineAt(m_bound.Max().y);
    const std::vector<Vec3> bottom = OutlineAt(m_bound.Min().y);
    AddLine("DebugDrawBound_top", top);
    AddLine("DebugDrawBound_bottom", bottom);
    for (int corner = 0; corner < 4; ++corner) AddLine("DebugDrawBound_side", std::vector{top[corner], bottom[corner]});
}

void DebugDrawSpline::DrawInScene(GizmoLines& lines) const { AddPath(lines, m_points); }

void DebugDrawSpline::BuildLineRenderer() { m_splineRenderer = AddLine("DebugDrawSpline", m_points); }

void DebugDrawSpline::Hide() {
    DebugDrawObject::Hide();
    m_splineRenderer = nullptr;
}

void DebugDrawSpline::UpdateSpline(std::vector<Vec3> points) {
    // Once hidden, the shape ignores updates and keeps its old points.
    if (!m_isShowing) return;
    m_points = std::move(points);
    if (m_splineRenderer) m_splineRenderer->SetPositions(m_points);
}

void DebugDrawSpline::UpdateSpline(Vec3 point) {
    if (!m_isShowing) return;
    m_points.push_back(point);
    if (m_splineRenderer) m_splineRenderer->SetPositions(m_points);
}
