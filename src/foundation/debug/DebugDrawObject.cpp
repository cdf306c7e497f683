#include "foundation/debug/DebugDrawObject.h"

#include "engine/render/LineRenderer.h"

DebugDrawObject::DebugDrawObject(std::vector<Stroke> strokes, ::Color color, float duration, float lineWidth,
                                 DrawMode drawMode)
    : m_strokes(std::move(strokes)),
      m_color(color),
      m_duration(duration),
      m_lineWidth(lineWidth),
      m_drawMode(drawMode) {}

void DebugDrawObject::Show() {
    if (std::exchange(m_isShowing, true) || m_drawMode != DrawMode::InWorld) return;
    for (const Stroke& stroke : m_strokes) {
        const Ref<LineRenderer> line = SceneObject::Create(stroke.name)->AddComponent<LineRenderer>();
        line->SetPositions(stroke.points);
        line->SetStartColor(m_color);
        line->SetEndColor(m_color);
        line->SetStartWidth(m_lineWidth);
        line->SetEndWidth(m_lineWidth);
        m_lineRenderers.push_back(line);
    }
}

void DebugDrawObject::Hide() {
    m_isShowing = false;
    for (const Ref<LineRenderer>& line : std::exchange(m_lineRenderers, {})) {
        if (line) Destroy(line->Owner());
    }
}

void DebugDrawObject::UpdateSpline(std::vector<Vec3> points) {
    if (!m_isShowing) return;
    if (!m_lineRenderers.empty() && m_lineRenderers.front()) m_lineRenderers.front()->SetPositions(points);
    m_strokes.front().points = std::move(points);
}

void DebugDrawObject::UpdateSpline(Vec3 point) {
    std::vector<Vec3> points = m_strokes.front().points;
    points.push_back(point);
    UpdateSpline(std::move(points));
}
