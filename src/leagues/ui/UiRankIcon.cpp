/*
 * Binds an icon's rect and image, which must be present, and its layout element, which may be
 * absent.
 */
#include "leagues/ui/UiRankIcon.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/LayoutElement.h"

REGISTER_TYPE(UiRankIcon);

void UiRankIcon::Describe(Fields& fields) {
    fields.Required("rect", m_rect);
    fields.Required("image", m_image);
    fields("layout", m_layout);
}
