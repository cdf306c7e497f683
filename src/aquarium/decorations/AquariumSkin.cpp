/*
 * Binds the aquarium's materials, sprites, gradients, colours and water settings to named fields,
 * which the getters then hand out.
 */
#include "aquarium/decorations/AquariumSkin.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(AquariumSkin);

void AquariumSkin::Describe(Fields& fields) {
    fields("m_fill", m_fill);
    fields("m_asteroid", m_asteroid);
    fields("m_edge", m_edge);
    fields("m_vertexGradient", m_vertexGradient);
    fields("m_edgesGradient", m_edgesGradient);
    // The order of this list and of m_details matters: AquariumGreenery picks its drawing by
    // index.
    fields("m_greenery", m_greenery);
    fields("m_greeneryGradient", m_greeneryGradient);
    fields("m_details", m_details);
    fields("m_detailsGradient", m_detailsGradient);
    fields("m_blockerBase", m_blockerBase);
    fields("m_volcanoHolesColour", m_volcanoHolesColour);
    fields("m_bgEdge", m_bgEdge);
    fields("m_bg1", m_bg1);
    fields("m_bg2", m_bg2);
    fields("m_clamTextColor", m_clamTextColor);
    fields("m_fluidParams", m_fluidParams);
    fields("m_variableFluid", m_variableFluid);
}
