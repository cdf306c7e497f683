#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Curve.h"

/// One of the game's slow-motion effects.
class SlowMoProps : public Asset {
public:
    void Describe(Fields& fields) override;

    Curve m_curve;            ///< The speed factor over a progress of 0 to 1.
    float m_duration = 0.1f;  ///< Real seconds.
};
