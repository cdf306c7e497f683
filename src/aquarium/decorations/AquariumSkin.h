#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"
#include "world/fluid/FluidParams.h"

class Material;
class Sprite;

/// The look of the whole aquarium: the materials of its rock, floating stones and rims, the tints that its recoloured
/// pieces take, its plants, the scenery behind it, the characters' touches and the water it stands in. The default is
/// "SkinDefault/default"; live events bring their own. The rock and the background are drawn in greys, and a skin's
/// materials ramp those greys through colours of its own (`aquarium/skinRamp`).
class AquariumSkin : public Asset {
public:
    void Describe(Fields& fields) override;

    Ref<Material> Fill() const { return m_fill; }
    Ref<Material> Asteroid() const { return m_asteroid; }
    Ref<Material> Edge() const { return m_edge; }
    const Gradient& VertexGradient() const { return m_vertexGradient; }
    const Gradient& EdgesGradient() const { return m_edgesGradient; }
    const std::vector<Ref<Sprite>>& Greenery() const { return m_greenery; }
    const Gradient& GreeneryGradient() const { return m_greeneryGradient; }
    const std::vector<Ref<Sprite>>& Details() const { return m_details; }
    const Gradient& DetailsGradient() const { return m_detailsGradient; }
    Ref<Sprite> BlockerBase() const { return m_blockerBase; }
    Color VolcanoHolesColour() const { return m_volcanoHolesColour; }
    Ref<Material> BgEdge() const { return m_bgEdge; }
    Ref<Material> Bg1() const { return m_bg1; }
    Ref<Material> Bg2() const { return m_bg2; }
    Color ClamTextColor() const { return m_clamTextColor; }
    const ::FluidParams& FluidParams() const { return m_fluidParams; }
    /// A variable skin's water follows the clock, and the home writes the colours of the hour in here.
    ::FluidParams& FluidParams() { return m_fluidParams; }
    /// The water's ink colours change with the time of day.
    bool IsVariable() const { return m_variableFluid; }

private:
    Ref<Material> m_fill, m_asteroid, m_edge;
    Gradient m_vertexGradient, m_edgesGradient;
    std::vector<Ref<Sprite>> m_greenery, m_details;
    Gradient m_greeneryGradient, m_detailsGradient;
    Ref<Sprite> m_blockerBase;
    Color m_volcanoHolesColour{0.5f, 0.5f, 0.5f, 1};
    Ref<Material> m_bgEdge, m_bg1, m_bg2;
    Color m_clamTextColor{1, 1, 1, 1};
    ::FluidParams m_fluidParams;
    bool m_variableFluid = false;
};
