/*
 * Turns the points into a ribbon in world space, afresh for every draw and every question about
 * bounds. Both go through LayOut and share its one scratch vector.
 */
#include "engine/render/LineRenderer.h"

REGISTER_TYPE(LineRenderer);

void LineRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_positions", m_positions);
    fields("m_useWorldSpace", m_useWorldSpace);
    fields("m_startWidth", m_startWidth);
    fields("m_endWidth", m_endWidth);
    fields("m_startColor", m_startColor);
    fields("m_endColor", m_endColor);
}

std::span<const Ribbon::Point> LineRenderer::LayOut() const {
    const Mat4 toWorld = m_useWorldSpace ? Mat4(1.0f) : Owner()->LocalToWorld();
    // Clearing keeps the capacity. The span returned views this vector, so the next call
    // overwrites it.
    m_ribbon.clear();
    for (const Vec3& position : m_positions) m_ribbon.push_back({toWorld * Vec4(position, 1.0f)});
    // Measuring comes first, since the loop reads along: halfway, widths 0.2 and 0.4 give 0.3.
    Ribbon::Measure(m_ribbon);
    for (Ribbon::Point& point : m_ribbon) {
        point.width = Math::Lerp(m_startWidth, m_endWidth, point.along);
        point.color = Math::Lerp(m_startColor, m_endColor, point.along);
    }
    return m_ribbon;
}

void LineRenderer::Draw(Batcher& batcher) { Ribbon::Draw(batcher, ActiveMaterial(), LayOut()); }

Bounds LineRenderer::WorldBounds() const {
    return m_positions.empty() ? Renderer::WorldBounds() : Ribbon::BoundsOf(LayOut());
}
