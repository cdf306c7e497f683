#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

class LineRenderer;
class Material;

/// A shape of the `DebugDrawer`, shown for a time in scaled seconds. As a gizmo it is a set of lines for a
/// developer's view and adds nothing to the scene; in the world it is line objects of its own, which it destroys when
/// it hides.
class DebugDrawObject {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class DrawMode { Gizmo, InWorld };
    /// Gizmo lines, as pairs of ends.
    using GizmoLines = std::vector<std::pair<Vec3, Vec3>>;

    DebugDrawObject(::Color color, float duration, float lineWidth, DrawMode drawMode, Ref<Material> material);
    virtual ~DebugDrawObject();
    DebugDrawObject(const DebugDrawObject&) = delete;
    DebugDrawObject& operator=(const DebugDrawObject&) = delete;

    /// A negative duration never expires.
    virtual bool HasExpired() const { return m_duration >= 0.0f && m_duration <= m_lifetime; }
    virtual void Update(float dt) { m_lifetime += dt; }
    /// Adds the shape's gizmo lines.
    virtual void DrawInScene(GizmoLines& lines) const = 0;
    virtual void Show();
    virtual void Hide();

    bool IsShowing() const { return m_isShowing; }
    float Duration() const { return m_duration; }
    ::Color Color() const { return m_color; }
    DrawMode Mode() const { return m_drawMode; }
    bool ShouldDraw(DrawMode withMode) const { return withMode == m_drawMode; }

protected:
    /// Makes the shape's line objects.
    virtual void BuildLineRenderer() = 0;
    /// One line object of the shape, in its colour and width.
    Ref<LineRenderer> AddLine(const std::string& name, std::span<const Vec3> positions);
    /// Gizmo lines from each point to the next.
    static void AddPath(GizmoLines& lines, std::span<const Vec3> points);

    ::Color m_color;
    float m_duration;
    float m_lifetime = 0.0f;
    float m_lineWidth;
    bool m_isShowing = false;
    DrawMode m_drawMode;
    std::vector<Ref<LineRenderer>> m_lineRenderers;

private:
    Ref<Material> m_material;
};
