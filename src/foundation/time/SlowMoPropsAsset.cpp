/*
 * Registers the asset type and stores its settings as one field.
 */
#include "foundation/time/SlowMoPropsAsset.h"

REGISTER_TYPE(SlowMoPropsAsset);

void SlowMoPropsAsset::Describe(Fields& fields) { fields("m_props", m_props); }
