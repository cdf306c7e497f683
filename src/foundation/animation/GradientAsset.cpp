/*
 * Registers the asset type and hands its one gradient to `Fields`.
 */
#include "foundation/animation/GradientAsset.h"

REGISTER_TYPE(GradientAsset);

void GradientAsset::Describe(Fields& fields) { fields("m_gradient", m_gradient); }
