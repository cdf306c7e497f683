/*
 * Registers the asset and requires its slow-motion reference.
 */
#include "game/flow/SlomoDefinesType.h"

#include "foundation/time/SlowMoProps.h"

REGISTER_TYPE(SlomoDefinesType);

void SlomoDefinesType::Describe(Fields& fields) { fields.Required("m_bigRewardSlomo", m_bigRewardSlomo); }
