/*
 * Registers the asset type and hands its one curve to `Fields`.
 */
#include "foundation/animation/AnimationCurveAsset.h"

REGISTER_TYPE(AnimationCurveAsset);

void AnimationCurveAsset::Describe(Fields& fields) { fields("m_curve", m_curve); }
