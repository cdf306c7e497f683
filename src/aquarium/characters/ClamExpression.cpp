/*
 * Binds the two eyebrow objects of one facial expression.
 */
#include "aquarium/characters/ClamExpression.h"

REGISTER_TYPE(ClamExpression);

void ClamExpression::Describe(Fields& fields) {
    fields("m_leftEyebrow", m_leftEyebrow);
    fields("m_rightEyebrow", m_rightEyebrow);
}
