/*
 * Adds the trail's properties to the fields its base class describes.
 */
#include "world/fish/FishTrailTemplate.h"

REGISTER_TYPE(FishTrailTemplate);

void FishTrailTemplate::Describe(Fields& fields) {
    EntityTemplateBase::Describe(fields);
    fields("m_trailProps", m_trailProps);
}
