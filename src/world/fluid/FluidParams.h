#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Gradient.h"

/// One look of the water, for a zone, an aquarium skin, a prize section or the splash: how it flows, which colours inks
/// B and C run through and how fast they fade, the ambient wind and the two edge brushes. Ink A is the fish's own, so
/// it has no gradient here. Applied by `Fluid::SetFluidParams`; the modifiers multiply the template's base values.
class FluidParams {
public:
    enum class PlayerColourOverride { NORMAL_GAME = 0, PRIZE_MACHINE = 1 };

    void Describe(Fields& fields);

    float m_fluidSpeed = 1.0f;
    float m_viscosity = 1.0f;
    float m_vorticity = 1.0f;
    float m_velocityDissipation = 1.0f;
    float m_inkADissipation = 0.01f;  ///< A part of the ink lost each frame.
    Gradient m_inkB;
    float m_inkBDissipation = 1.0f;
    Gradient m_inkC;
    float m_inkCDissipation = 1.0f;
    float m_windDirection = 0.0f;  ///< Degrees, 0 along +x, counter-clockwise.
    int m_windSpeed = 0;           ///< 0..255.
    int m_ambientDampening = 255;  ///< 0..255.
    bool m_enableTopBrush = true;
    Color m_topInk;
    bool m_enableBottomBrush = true;
    Color m_bottomInk;
    bool m_enableStirrers = true;
};

/// A look of the water that several places share.
class FluidParamsAsset : public Asset {
public:
    void Describe(Fields& fields) override { fields("m_params", m_params); }

    const FluidParams& Params() const { return m_params; }

private:
    FluidParams m_params;
};
