/*
 * Wraps a SlowMoCurve in an asset and lends it by reference, valid only while the asset lives.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "foundation/time/SlowMoControl.h"

/// An authored effect for `SlowMoControl`.
class SlowMoPropsAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    const SlowMoControl::SlowMoCurve& Props() const { return m_props; }

private:
    SlowMoControl::SlowMoCurve m_props;
};
