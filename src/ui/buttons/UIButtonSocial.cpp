/*
 * Runs the shared button setup, then puts its own sprite and text term on the button.
 */
#include "ui/buttons/UIButtonSocial.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(UIButtonSocial);

void UIButtonSocial::Describe(Fields& fields) {
    UIButtonPelluna::Describe(fields);
    fields.Required("m_googleSprite", m_googleSprite);
    fields("m_appleSprite", m_appleSprite);
    fields.Required("m_textLoc", m_textLoc);
}

void UIButtonSocial::InitElement() {
    Init();
    // `Init` returns early after its first run, but the sprite and the term are set again on every
    // call.
    SetIcon(m_googleSprite);
    m_textLoc->SetTerm(m_googleText);
}
