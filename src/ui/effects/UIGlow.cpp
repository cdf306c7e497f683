/*
 * Drives one colour into an image and a label on every update, following a sine of unscaled time,
 * so the pulse doesn't depend on the game's time scale.
 */
#include "ui/effects/UIGlow.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"

REGISTER_TYPE(UIGlow);

void UIGlow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_image", m_image);
    fields("m_text", m_text);
    fields("m_fromColor", m_fromColor);
    fields("m_toColor", m_toColor);
    fields("m_time", m_time);
}

void UIGlow::OnCreated() {
    if (m_image) m_image->SetColor(m_toColor);
}

void UIGlow::Update() {
    // The sine's -1..1 is moved to 0..1; at a sine of 0 the blend is 0.5, halfway between the
    // colours.
    const Color color = Math::Lerp(m_fromColor, m_toColor, 0.5f + 0.5f * std::sin(Time::UnscaledNow() * m_time));
    if (m_image) m_image->SetColor(color);
    if (m_text) m_text->SetColor(color);
}
