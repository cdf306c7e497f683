/*
 * Marks a flag button as chosen or not by tinting its backing, leaving the flag image alone.
 */
#include "leagues/ui/UiFlagButton.h"

#include "engine/canvas/graphics/Image.h"

REGISTER_TYPE(UiFlagButton);

void UiFlagButton::Describe(Fields& fields) {
    UIButton::Describe(fields);
    fields.Required("backing", m_backing);
    fields.Required("flag", m_flag);
}

void UiFlagButton::Select() { m_backing->SetColor(HIGHLIGHTED); }
void UiFlagButton::Deselect() { m_backing->SetColor(DULL); }
