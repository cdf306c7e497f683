/*
 * Binds the food's authored fields after those of the base. None is marked required, so readers
 * should allow for a null reference or an empty sound.
 */
#include "level/entities/TemplateFood.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/particles/EntityParticle.h"

REGISTER_TYPE(TemplateFood);

void TemplateFood::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("SpriteRenderer", m_spriteRenderer);
    fields("Collider", m_collider);
    fields.Cue("CollectSound", m_collectSound);
    fields("ParticleConsumed", m_particleConsumed);
}
