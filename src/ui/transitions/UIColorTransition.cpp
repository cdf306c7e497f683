/*
 * Blends an image's colour, a label's colour or a label's outline towards the colour of the
 * running entry. The shared class does the blending, and each kind only reads and writes its own
 * property.
 */
#include "ui/transitions/UIColorTransition.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"

REGISTER_TYPE(UIImageColorTransition);
REGISTER_TYPE(UITextColorTransition);
REGISTER_TYPE(UITextColorOutlineTransition);

void UIColorEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("color", color);
}

void UIColorTransition::ApplyTransition(float progress) {
    // Unclamped, so a curve that overshoots carries through: from 0.2 to 0.6 at progress 1.1 a
    // channel reaches 0.64.
    ShowColor(Math::LerpUnclamped(m_startColor, Current().color, progress));
}

Color UIImageColorTransition::ShownColor() const { return GetComponent<Image>()->GetColor(); }
void UIImageColorTransition::ShowColor(Color color) { GetComponent<Image>()->SetColor(color); }

Color UITextColorTransition::ShownColor() const { return GetComponent<Label>()->GetColor(); }
void UITextColorTransition::ShowColor(Color color) { GetComponent<Label>()->SetColor(color); }

Color UITextColorOutlineTransition::ShownColor() const { return GetComponent<Label>()->OutlineColor(); }
void UITextColorOutlineTransition::ShowColor(Color color) {
    GetComponent<Label>()->SetOutlineColor(Color32::From(color).ToColor());
}
