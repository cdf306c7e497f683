/*
 * Keeps a queue of timestamped positions and turns it into a ribbon on demand. LateUpdate adds
 * marks at the front and trims the expired end, while drawing and bounds each lay the ribbon out
 * afresh from the same marks.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"

REGISTER_TYPE(TrailRenderer);

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_time", m_time);
    fields("m_minVertexDistance", m_minVertexDistance);
    fields("m_widthMultiplier", m_widthMultiplier);
    fields("m_width", m_width);
    fields("m_color", m_color);
}

void TrailRenderer::OnDisabled() {
    Renderer::OnDisabled();
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::PreciseNow();
    const Vec3 position = Owner()->Position();
    if (m_marks.empty() || Math::Length(position - m_marks.front().position) >= m_minVertexDistance) {
        m_marks.push_front({position, now});
    }

    // Marks go until at most one is as old as the cutoff. That one stays, as the trail's end lies
    // between it and the next.
    const double cutoff = now - m_time;
    while (m_marks.size() > 1 && m_marks[m_marks.size() - 2].time <= cutoff) m_marks.pop_back();
    if (m_marks.back().time >= cutoff) return;
    if (m_marks.size() == 1) return Clear();

    // The far end slides towards the next mark, so that the trail shortens smoothly and not a mark at a time.
    Mark& last = m_marks.back();
    const Mark& next = m_marks[m_marks.size() - 2];
    // The next mark is newer than the cutoff here, so the divisor is above zero. With a cutoff of
    // 9 and marks at 8.6 and 9.4, the end moves halfway.
    last = {Math::Lerp(last.position, next.position, float((cutoff - last.time) / (next.time - last.time))), cutoff};
}

std::span<const Ribbon::Point> TrailRenderer::LayOut() const {
    m_ribbon.assign(1, {Owner()->Position()});
    for (const Mark& mark : m_marks) {
        // A mark just made lies at the object itself and would give a segment without length.
        if (mark.position != m_ribbon.back().position) m_ribbon.push_back({mark.position});
    }
    Ribbon::Measure(m_ribbon);
    for (Ribbon::Point& point : m_ribbon) {
        point.width = m_width.Evaluate(point.along) * m_widthMultiplier;
        point.color = m_color.Evaluate(point.along);
    }
    return m_ribbon;
}

void TrailRenderer::Draw(Batcher& batcher) { Ribbon::Draw(batcher, ActiveMaterial(), LayOut()); }

Bounds TrailRenderer::WorldBounds() const { return Ribbon::BoundsOf(LayOut()); }
