#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/debug/DebugDrawShapes.h"

/// Draws lines and simple shapes for a time, in scaled seconds, for a developer to see. The static functions need one
/// started in the scene; a second one is refused. A one-frame shape lasts until the frame has been drawn, a timed one
/// until the first frame at which its time is up, and one without end until `ClearAllActive`.
class DebugDrawer : public Component {
public:
    using DrawMode = DebugDrawObject::DrawMode;

    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    static constexpr float DrawOneFrame = 0.0f;
    static constexpr float DrawForever = -1.0f;
    // NOLINTEND(readability-identifier-naming)

    void Describe(Fields& fields) override;

    static Ref<DebugDrawer> Instance() { return s_instance; }

    static void DrawLine(Vec3 from, Vec3 to, Color color, float duration, DrawMode drawMode);
    static void DrawTriangle(Vec3 p0, Vec3 p1, Vec3 p2, Color color, float duration, DrawMode drawMode);
    /// The first three are the corners.
    static void DrawTriangle(std::span<const Vec3> corners, Color color, float duration, DrawMode drawMode);
    static void DrawCircle(Vec3 center, float radius, Vec3 forward, Color color, float duration, int resolution,
                           DrawMode drawMode);
    /// A negative size takes `DefaultPointDrawSize`.
    static void DrawPoint(Vec3 point, Color color, float duration, float size, DrawMode drawMode);
    static void DrawBounds(const Bounds& bound, Color color, float duration, DrawMode drawMode);
    static std::shared_ptr<DebugDrawSpline> DrawSpline(std::vector<Vec3> spline, Color color, float duration,
                                                       DrawMode drawMode);

    // These stay until they are cleared.
    static std::shared_ptr<DebugDrawLine> StartLine(Vec3 from, Vec3 to, Color color, DrawMode drawMode);
    static std::shared_ptr<DebugDrawCircle> StartCircle(Vec3 center, float radius, Vec3 forward, Color color,
                                                        int resolution, DrawMode drawMode);
    /// One-frame shapes are not affected.
    static void ClearAllActive();

    /// The lines of every gizmo shape that shows, as a developer's view would draw them.
    static DebugDrawObject::GizmoLines GizmoLines();

protected:
    void OnStart() override;
    void OnDestroyed() override;
    void Update() override;

private:
    using Shape = std::shared_ptr<DebugDrawObject>;

    template <class T, class... Args>
    static std::shared_ptr<T> DebugDraw(float duration, DrawMode drawMode, Color color, Args&&... args);
    /// What the end of each drawn frame clears.
    Sequence CoAfterRender();

    static inline Ref<DebugDrawer> s_instance;

    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    float DefaultPointDrawSize = 0.2f;
    float LineWidth = 0.2f;
    std::vector<Shape> m_activeObjects;  ///< Those with a duration.
    std::vector<Shape> m_oneFrameDraws;
    std::vector<Shape> m_expiredObjects;  ///< To hide and drop.
    Ref<Material> DebugMaterial;
    // NOLINTEND(readability-identifier-naming)
};
