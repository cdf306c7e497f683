/*
 * Registers the shared effects asset and names its fields for loading, with the sway material
 * nested under "AquariumEffects".
 */
#include "world/effects/EffectsManager.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"

REGISTER_TYPE(EffectsManager);

void EffectsManager::AquariumEffectsClass::Describe(Fields& fields) { fields("DecoSwayMaterial", DecoSwayMaterial); }

void EffectsManager::Describe(Fields& fields) { fields("AquariumEffects", m_aquariumEffects); }
