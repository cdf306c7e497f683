/*
 * Reads from content which axes the layout pass should fit.
 */
#include "engine/canvas/layout/ContentSizeFitter.h"

REGISTER_TYPE(ContentSizeFitter);

void ContentSizeFitter::Describe(Fields& fields) {
    fields("m_horizontal", m_horizontal);
    fields("m_vertical", m_vertical);
}
