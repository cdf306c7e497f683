/*
 * Registers both components, and loads the template's sprite after the fields of its base
 * template.
 */
#include "aquarium/decorations/AquariumCeiling.h"

#include "engine/render/Sprite.h"

REGISTER_TYPE(AquariumCeiling);
REGISTER_TYPE(TemplateAquariumBasic);

void TemplateAquariumBasic::Describe(Fields& fields) {
    EntityTemplateBase::Describe(fields);
    fields("m_sprite", m_sprite);
}
