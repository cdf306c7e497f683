#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/debug/DebugDrawObject.h"

/// Draws lines and simple shapes for a time, in scaled seconds. The static functions need one started in the scene.
class DebugDrawer : public Component {
public:
    using DrawMode = DebugDrawObject::DrawMode;
    using Shape = std::shared_ptr<DebugDrawObject>;

    static constexpr float DrawOneFrame = 0.0f;
    static constexpr float DrawForever = -1.0f;

    void Describe(Fields& fields) override;

    static Ref<DebugDrawer> Instance() { return s_instance; }

    static Shape DrawLine(Vec3 from, Vec3 to, Color color, float duration, DrawMode drawMode);
    static Shape DrawTriangle(Vec3 p0, Vec3 p1, Vec3 p2, Color color, float duration, DrawMode drawMode);
    static Shape DrawTriangle(const std::vector<Vec3>& corners, Color color, float duration, DrawMode drawMode);
    static Shape DrawCircle(Vec3 center, float radius, Vec3 forward, Color color, float duration, int resolution,
                            DrawMode drawMode);
    /// A negative size takes the default.
    static Shape DrawPoint(Vec3 point, Color color, float duration, float size, DrawMode drawMode);
    static Shape DrawBounds(const Bounds& bound, Color color, float duration, DrawMode drawMode);
    static Shape DrawSpline(std::vector<Vec3> spline, Color color, float duration, DrawMode drawMode);

    // These stay until they are cleared.
    static Shape StartLine(Vec3 from, Vec3 to, Color color, DrawMode drawMode);
    static Shape StartCircle(Vec3 center, float radius, Vec3 forward, Color color, int resolution, DrawMode drawMode);
    /// One-frame shapes are not affected.
    static void ClearAllActive();

protected:
    void OnStart() override;

private:
    static Shape DebugDraw(std::vector<DebugDrawObject::Stroke> strokes, Color color, float duration,
                           DrawMode drawMode);
    Sequence CoExpireShapes();

    static inline Ref<DebugDrawer> s_instance;

    float m_defaultPointDrawSize = 0.2f;
    float m_lineWidth = 0.2f;
    std::vector<Shape> m_shapes;
};
