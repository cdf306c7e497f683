/*
 * Names the fields of one look of the water for the `Fields` visitor, each under its member's own
 * name, and registers the asset type that wraps such a look. The asset hands its copy on under
 * `m_params`, so both share this one list.
 */
#include "world/fluid/FluidParams.h"

REGISTER_TYPE(FluidParamsAsset);

void FluidParams::Describe(Fields& fields) {
    fields("m_fluidSpeed", m_fluidSpeed);
    fields("m_viscosity", m_viscosity);
    fields("m_vorticity", m_vorticity);
    fields("m_velocityDissipation", m_velocityDissipation);
    fields("m_inkADissipation", m_inkADissipation);
    fields("m_inkB", m_inkB);
    fields("m_inkBDissipation", m_inkBDissipation);
    fields("m_inkC", m_inkC);
    fields("m_inkCDissipation", m_inkCDissipation);
    fields("m_windDirection", m_windDirection);
    fields("m_windSpeed", m_windSpeed);
    fields("m_ambientDampening", m_ambientDampening);
    fields("m_enableTopBrush", m_enableTopBrush);
    fields("m_topInk", m_topInk);
    fields("m_enableBottomBrush", m_enableBottomBrush);
    fields("m_bottomInk", m_bottomInk);
    fields("m_enableStirrers", m_enableStirrers);
}
