#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Gradient.h"

/// A gradient that several things share.
class GradientAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    const ::Gradient& Gradient() const { return m_gradient; }

private:
    ::Gradient m_gradient;
};
