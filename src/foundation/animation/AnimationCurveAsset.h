#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Curve.h"

/// A curve that several things share.
class AnimationCurveAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    const Curve& AnimationCurve() const { return m_curve; }

private:
    Curve m_curve;
};
