#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "foundation/debug/DebugDrawObject.h"

// The shapes that the `DebugDrawer` draws. Each names its line objects after itself.

class DebugDrawLine : public DebugDrawObject {
public:
    DebugDrawLine(Vec3 from, Vec3 to, ::Color color, float duration, float lineWidth, DrawMode drawMode,
                  Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material), m_from(from), m_to(to) {}

    void DrawInScene(GizmoLines& lines) const override;

protected:
    void BuildLineRenderer() override;

private:
    Vec3 m_from;
    Vec3 m_to;
};

/// A closed outline through three corners.
class DebugDrawTriangle : public DebugDrawObject {
public:
    DebugDrawTriangle(Vec3 p0, Vec3 p1, Vec3 p2, ::Color color, float duration, float lineWidth, DrawMode drawMode,
                      Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material), m_p0(p0), m_p1(p1), m_p2(p2) {}

    void DrawInScene(GizmoLines& lines) const override;

protected:
    void BuildLineRenderer() override;

private:
    Vec3 m_p0;
    Vec3 m_p1;
    Vec3 m_p2;
};

/// `m_resolution` chords round `m_center`, in the plane across `m_forward`. A circle about the x axis has no radial
/// to start from, and is drawn at its centre.
class DebugDrawCircle : public DebugDrawObject {
public:
    DebugDrawCircle(Vec3 forward, Vec3 center, float radius, int resolution, ::Color color, float duration,
                    float lineWidth, DrawMode drawMode, Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material),
          m_forward(forward),
          m_center(center),
          m_radius(radius),
          m_resolution(resolution) {}

    void DrawInScene(GizmoLines& lines) const override;

protected:
    void BuildLineRenderer() override;

private:
    Vec3 PointAt(int index) const;

    Vec3 m_forward;
    Vec3 m_center;
    float m_radius;
    int m_resolution;
};

/// Three lines of `m_size` through the point, along x, y and z.
class DebugDrawPoint : public DebugDrawObject {
public:
    DebugDrawPoint(Vec3 point, float size, ::Color color, float duration, float lineWidth, DrawMode drawMode,
                   Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material), m_point(point), m_size(size) {}

    void DrawInScene(GizmoLines& lines) const override;

protected:
    void BuildLineRenderer() override;

private:
    std::pair<Vec3, Vec3> Axis(int axis) const;

    Vec3 m_point;
    float m_size;
};

/// The twelve edges of a box.
class DebugDrawBound : public DebugDrawObject {
public:
    DebugDrawBound(const Bounds& bound, ::Color color, float duration, float lineWidth, DrawMode drawMode,
                   Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material), m_bound(bound) {}

    void DrawInScene(GizmoLines& lines) const override;

protected:
    void BuildLineRenderer() override;

private:
    /// Round the box at the height y, back to the first corner.
    std::vector<Vec3> OutlineAt(float y) const;

    Bounds m_bound;
};

/// A line through a list of points that may grow while it shows.
class DebugDrawSpline : public DebugDrawObject {
public:
    DebugDrawSpline(std::vector<Vec3> points, ::Color color, float duration, float lineWidth, DrawMode drawMode,
                    Ref<Material> material)
        : DebugDrawObject(color, duration, lineWidth, drawMode, material), m_points(std::move(points)) {}

    void DrawInScene(GizmoLines& lines) const override;
    void Hide() override;

    // While it shows, these replace or extend its points, as gizmo lines or as its line object.
    void UpdateSpline(std::vector<Vec3> points);
    void UpdateSpline(Vec3 point);

protected:
    void BuildLineRenderer() override;

private:
    Ref<LineRenderer> m_splineRenderer;
    std::vector<Vec3> m_points;
};
