/*
 * Registers the layout element component and names its fields in one place; its sizes are read
 * through inline getters.
 */
#include "engine/canvas/layout/LayoutElement.h"

REGISTER_TYPE(LayoutElement);

void LayoutElement::Describe(Fields& fields) {
    fields("m_preferredWidth", m_preferredWidth);
    fields("m_preferredHeight", m_preferredHeight);
    fields("m_minWidth", m_minWidth);
    fields("m_minHeight", m_minHeight);
    fields("m_flexible", m_flexible);
    fields("m_ignoreLayout", m_ignoreLayout);
}
