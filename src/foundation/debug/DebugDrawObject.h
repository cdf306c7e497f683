#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

class LineRenderer;

/// A shape of the `DebugDrawer`: some lines through points, shown for a time.
class DebugDrawObject {
public:
    /// Gizmos are for an editor's view and add nothing to the scene.
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class DrawMode { Gizmo, InWorld };

    struct Stroke {
        std::string name;
        std::vector<Vec3> points;
    };

    DebugDrawObject(std::vector<Stroke> strokes, ::Color color, float duration, float lineWidth, DrawMode drawMode);

    void Show();
    void Hide();
    void Update(float dt) { m_lifetime += dt; }
    /// A negative duration never expires.
    bool HasExpired() const { return m_duration >= 0.0f && m_duration <= m_lifetime; }

    bool IsShowing() const { return m_isShowing; }
    float Duration() const { return m_duration; }
    ::Color Color() const { return m_color; }
    bool ShouldDraw(DrawMode withMode) const { return withMode == m_drawMode; }
    const std::vector<Stroke>& Strokes() const { return m_strokes; }

    // While it shows, these replace or extend the points of its first line.
    void UpdateSpline(std::vector<Vec3> points);
    void UpdateSpline(Vec3 point);

private:
    std::vector<Stroke> m_strokes;
    ::Color m_color;
    float m_duration;
    float m_lifetime = 0.0f;
    float m_lineWidth;
    bool m_isShowing = false;
    DrawMode m_drawMode;
    std::vector<Ref<LineRenderer>> m_lineRenderers;
};
