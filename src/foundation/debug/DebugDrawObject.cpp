/*
 * Keeps a debug shape's line objects in step with whether it shows. `Show` has the derived class
 * build them through `AddLine`, which records each one so that `Hide` or the destructor can
 * destroy it. Gizmo shapes only change the flag here.
 */
#include "foundation/debug/DebugDrawObject.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

DebugDrawObject::DebugDrawObject(::Color color, float duration, float lineWidth, DrawMode drawMode,
                                 Ref<Material> material)
    : m_color(color), m_duration(duration), m_lineWidth(lineWidth), m_drawMode(drawMode), m_material(material) {}

// A shape that goes while it shows, with its drawer, takes its line objects with it.
DebugDrawObject::~DebugDrawObject() {
    for (const Ref<LineRenderer>& line : m_lineRenderers) {
        if (line) Destroy(line->Owner());
    }
}

void DebugDrawObject::Show() {
    // The exchange makes a second `Show` do nothing, so lines aren't built twice.
    if (std::exchange(m_isShowing, true) || m_drawMode != DrawMode::InWorld) return;
    BuildLineRenderer();
}

void DebugDrawObject::Hide() {
    m_isShowing = false;
    // Empties the list as it goes, so a later `Show` starts afresh.
    for (const Ref<LineRenderer>& line : std::exchange(m_lineRenderers, {})) {
        if (line) Destroy(line->Owner());
    }
}

Ref<LineRenderer> DebugDrawObject::AddLine(const std::string& name, std::span<const Vec3> positions) {
    const Ref<LineRenderer> line = SceneObject::Create(name)->AddComponent<LineRenderer>();
    line->SetPositions(positions);
    line->SetSharedMaterial(m_material);
    line->SetStartColor(m_color);
    line->SetEndColor(m_color);
    line->SetStartWidth(m_lineWidth);
    line->SetEndWidth(m_lineWidth);
    m_lineRenderers.push_back(line);
    return line;
}

void DebugDrawObject::AddPath(GizmoLines& lines, std::span<const Vec3> points) {
    // Four points give three lines; none or one gives nothing. A closed outline must repeat its
    // first point at the end.
    for (size_t i = 1; i < points.size(); ++i) lines.emplace_back(points[i - 1], points[i]);
}
