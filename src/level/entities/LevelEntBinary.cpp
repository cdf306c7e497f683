/*
 * Builds a spinning pair from two spawned hazards, parented to this entity so that its rotation
 * and movement carry them along. InitTemplate picks the sizes, the link, the draw order and the
 * secret anew for each spawn. The collider's enabled state is the only record of the secret:
 * CollectSecret clears it and HasSecret reads it.
 */
#include "level/entities/LevelEntBinary.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelWorld.h"
#include "world/entities/EntityManager.h"

REGISTER_TYPE(LevelEntBinary);

void LevelEntBinary::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_linkRenderer", m_linkRenderer);
    fields("m_sortingGroup", m_sortingGroup);
    fields.Required("m_collider", m_collider);
}

bool LevelEntBinary::InitTemplate() {
    m_rotationSpeed = m_template->GetRotationSpeed();
    const Ref<EntityManager> entities = LevelWorld::Entities();
    const Vec3 at = Owner()->Position();
    const float r1 = Random::Range(0.8f, 1.2f), r2 = Random::Range(0.8f, 1.2f);
    const float sizes[2] = {r1, r2};
    for (int half = 0; half < 2; ++half) {
        const Ref<LevelEntHazard> hazard =
            entities && m_template->Hazard() ? entities->Spawn<LevelEntHazard>(m_template->Hazard(), at) : nullptr;
        // A half that could not be spawned is left out, and the binary still goes ahead.
        if (!hazard) continue;
        hazard->SetVelocity(Vec3(0));
        hazard->Owner()->SetParent(Owner(), true);
        // Set after parenting, because position and scale are relative to the parent. The halves
        // sit 0.67 to either side of the centre it spins about.
        hazard->Owner()->SetLocalPosition(half == 0 ? OFFSET : -OFFSET);
        hazard->Owner()->SetLocalScale(THIRD_SCALE * sizes[half]);
    }
    // The smaller half sets the link's size: halves of 0.9 and 1.1 give 1.35.
    ExtensionsTransform::SetLocalScaleY(m_linkRenderer, std::min(r1, r2) * 1.5f);
    if (m_sortingGroup) {
        // Larger binaries get a lower order: a scale of 1.5 gives 850, and 10 or more gives 0.
        const float order = ExtensionsFloat::Clamp(1000 - 100 * std::abs(Owner()->LocalScale().y), 0, 1000);
        m_sortingGroup->SetSortingOrder(static_cast<int>(order));
    }
    m_collider->SetEnabled(Random::Value() < SECRET_CURRENCY_CHANCE);
    return true;
}

void LevelEntBinary::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    Owner()->Rotate({0, 0, m_rotationSpeed * Time::Delta()});
    DoLevelCulling();
}

void LevelEntBinary::CollectSecret() { m_collider->SetEnabled(false); }

bool LevelEntBinary::HasSecret() const { return m_collider->Enabled(); }
