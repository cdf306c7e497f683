/*
 * Dresses the egg from its template on spawn, then turns it and checks it for culling each frame
 * until it is culled or collected.
 */
#include "level/entities/LevelEntEgg.h"

#include "engine/render/SpriteRenderer.h"
#include "level/entities/LevelWorld.h"

REGISTER_TYPE(LevelEntEgg);

void LevelEntEgg::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields.Required("m_glowRenderer", m_glowRenderer);
}

bool LevelEntEgg::InitTemplate() {
    m_spriteRenderer->SetSprite(m_template->EggSprite());
    m_glowRenderer->SetColor(m_template->GlowColor());
    m_rotationSpeed = m_template->GetRotationSpeed();
    return true;
}

void LevelEntEgg::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    Owner()->Rotate({0, 0, m_rotationSpeed});
    DoLevelCulling();
}

void LevelEntEgg::Collect() {
    // Read before the despawn, so that the particle appears where the egg was collected.
    const Vec3 at = Owner()->Position();
    if (IsSpawned()) Despawn();
    LevelWorld::SpawnParticle(m_template->CollectParticle(), at);
}
