/*
 * Slides a strip by speed times direction, in game time, and wraps it round. The width is read
 * once, at creation.
 */
#include "ui/layout/UIPanelScroller.h"

#include "engine/canvas/RectTransform.h"

REGISTER_TYPE(UIPanelScroller);

void UIPanelScroller::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_scroller", m_scroller);
    fields("m_speed", m_speed);
    fields("m_direction", m_direction);
}

void UIPanelScroller::OnCreated() { m_width = m_scroller->SizeDelta().x; }

void UIPanelScroller::Update() {
    Vec2 position = m_scroller->Owner()->LocalPosition();
    position.x += m_speed * m_direction * Time::Delta();
    // Jumping by two widths keeps the overshoot: with a width of 100, 103 becomes -97, so the
    // motion stays even.
    if (m_direction > 0 && position.x >= m_width) position.x -= 2 * m_width;
    if (m_direction < 0 && position.x <= -m_width) position.x += 2 * m_width;
    m_scroller->SetAnchoredPosition(position);
}
