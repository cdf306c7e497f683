/*
 * Ties the text block to the rectangle: its width decides the preferred height, its full size the
 * layout.
 */
#include "engine/canvas/graphics/Label.h"

#include "engine/canvas/RectTransform.h"

REGISTER_TYPE(Label);

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    DescribeText(fields);
}

float Label::PreferredHeight() const { return PreferredSize(RectTransform()->Width()).y; }

const TextLayout& Label::Layout() const { return LayOut(RectTransform()->Size()); }
