/*
 * Builds a turning group out of separately spawned entities and then only rotates it. InitTemplate
 * draws the speeds and the ring's size, then spawns stars, centre and ring in turn. The hazards
 * become children, so they follow the group's movement and rotation by themselves; the stars stay
 * unparented and get their velocity through SetVelocity. SetSide has to come after InitTemplate,
 * which overwrites the rotation speed and reads the x scale as a positive size.
 */
#include "level/entities/LevelEntOrbital.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "level/Level.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelWorld.h"
#include "level/generator/LevelEntityDefinition.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"

REGISTER_TYPE(LevelEntOrbital);

void LevelEntOrbital::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields("m_sortingGroup", m_sortingGroup);
    fields.Required("m_ink", m_ink);
}

bool LevelEntOrbital::InitTemplate() {
    m_rotationSpeed = m_template->GetRotationSpeed();
    m_inkRotationSpeed = m_template->GetInkRotationSpeed();
    m_ink->SetSprite(m_template->InkBrush());
    m_ink->SetColor(Color(0, m_template->InkStrength() / 256.0f, 0, 1));
    m_numOrbitalObjs = Random::Range(m_template->MinOrbitalObjs(), m_template->MaxOrbitalObjs() + 1);
    // Cleared before the mode check, so a spawn that makes no stars keeps none from the instance's
    // last use.
    m_star1 = m_star2 = nullptr;
    if (LevelWorld::IsNormalMode()) SpawnStars();
    SpawnCenterObject();
    SpawnChildHazards();
    if (m_sortingGroup) {
        // The larger the group, the lower its order: a scale of 3 gives 700, and 10 or more gives
        // 0.
        const float order = ExtensionsFloat::Clamp(1000 - 100 * std::abs(Owner()->LocalScale().y), 0, 1000);
        m_sortingGroup->SetSortingOrder(static_cast<int>(order));
    }
    return true;
}

void LevelEntOrbital::SpawnStars() {
    const float s = Owner()->LocalScale().x;
    const Ref<EntityManager> entities = LevelWorld::Entities();
    if (s <= 5 || !entities) return;
    const Vec3 at = Owner()->Position();
    const float towardCentre = ExtensionsFloat::Sign(LevelWorld::CameraPosition().x - at.x);
    const Ref<Level> level = LevelWorld::Level();
    const Ref<LevelEntityDefinition> basic = level ? level->BasicPickup() : nullptr;
    const auto spawn = [&](Vec3 pos) {
        const Ref<LevelEntPickup> star = entities->Spawn<LevelEntPickup>("pickup", TemplatePickup::TEMPLATE_STAR, pos);
        if (star && basic)
            star->Owner()->SetLocalScale(basic->GetRandomScale(1, LevelEntityDefinition::HazardSize::ANY));
        return star;
    };
    // The star goes midway between the centre's largest scale and the ring's radius less its own
    // largest scale. With s = 8, a centre of 2 and ring objects of 1, that is 2 + (6 - 1 - 2) *
    // 0.5 = 3.5 from the middle.
    if (m_template->CentreObject()) {
        Vec3 d{Random::Range(0.0f, 1.0f) * towardCentre, Random::Range(-1.0f, 1.0f), 0};
        // Normalising a vector of no length would divide by zero, so such a draw leaves the star
        // in the middle.
        d = glm::length(d) <= 0.00001f ? Vec3(0) : glm::normalize(d);
        const float r =
            m_template->CenterScaleMax() + (s * 0.75f - m_template->ScaleMax() - m_template->CenterScaleMax()) * 0.5f;
        m_star1 = spawn(at + d * r);
        m_star1Spawn = m_star1 ? m_star1->SpawnId() : 0;
    } else {
        // With no centre to avoid, the first star leans toward the camera's side and the second
        // mirrors it through the middle. At s = 10 the offset is 0.3 to 3 across and up to 3 up or
        // down.
        const Vec3 offset{Random::Range(1.0f, s) * towardCentre * 0.3f, Random::Range(-s, s) * 0.3f, 0};
        m_star1 = spawn(at + offset);
        m_star1Spawn = m_star1 ? m_star1->SpawnId() : 0;
        if (s > 8) m_star2 = spawn(at - offset);
        m_star2Spawn = m_star2 ? m_star2->SpawnId() : 0;
    }
}

void LevelEntOrbital::SpawnCenterObject() {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    if (!m_template->CentreObject() || !entities) return;
    const Ref<LevelEntHazard> hazard = entities->Spawn<LevelEntHazard>(m_template->CentreObject(), Owner()->Position());
    if (!hazard) return;
    // The parent carries the hazard, so a velocity of its own would pull it out of place.
    hazard->SetVelocity(Vec3(0));
    hazard->Owner()->SetParent(Owner(), true);
    hazard->Owner()->SetLocalScale(hazard->Owner()->LocalScale() *
                                   Random::Range(m_template->CenterScaleMin(), m_template->CenterScaleMax()));
}

void LevelEntOrbital::SpawnChildHazards() {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    const int n = m_numOrbitalObjs;
    if (!entities || !m_template->OrbitalObject() || n <= 0) return;
    const float lo = m_template->ScaleMin(), hi = m_template->ScaleMax();
    for (int i = 0; i < n; ++i) {
        const Ref<LevelEntHazard> hazard =
            entities->Spawn<LevelEntHazard>(m_template->OrbitalObject(), Owner()->Position());
        if (!hazard) continue;
        hazard->SetVelocity(Vec3(0));
        hazard->Owner()->SetParent(Owner(), true);
        float f;
        // The ramp peaks halfway round: five objects get 0, 0.5, 1, 0.5 and 0 of the way from lo
        // to hi. Needing two or more keeps n - 1 from being zero.
        if (m_template->ScaleRamp() && n >= 2) {
            const float along = static_cast<float>(i) / static_cast<float>(n - 1);
            f = lo + ExtensionsFloat::Clamp(1 - std::abs(along - 0.5f) * 2, 0, 1) * (hi - lo);
        } else {
            f = Random::Range(lo, hi);
        }
        hazard->Owner()->SetLocalScale(hazard->Owner()->LocalScale() * f);
        // The step is a whole number of degrees, so a ring of seven does not quite close.
        const float a = glm::radians(static_cast<float>((i + 1) * (360 / n)));  // NOLINT(bugprone-integer-division)
        // Local units, so the ring's radius grows with the group's scale. Angles run clockwise
        // from the top: the first of four sits at 90 degrees, (0.75, 0).
        hazard->Owner()->SetLocalPosition({0.75f * std::sin(a), 0.75f * std::cos(a), 0});
    }
}

void LevelEntOrbital::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    const Ref<Level> level = LevelWorld::Level();
    const float difficulty = level ? ExtensionsFloat::Clamp(level->DifficultyModifier(), 0, 1) : 0.0f;
    const float dt = Time::Delta();
    // Full difficulty triples the speed: 20 degrees a second becomes 60.
    Owner()->Rotate({0, 0, dt * m_rotationSpeed * (1 + 2 * difficulty)});
    m_ink->Owner()->Rotate({0, 0, m_inkRotationSpeed * dt});
    DoLevelCulling();
}

void LevelEntOrbital::SetVelocity(Vec3 velocity) {
    EntityTemplated::SetVelocity(velocity);
    // Only the stars of this spawn: an instance that has since gone back to its pool may be somebody else's now.
    if (EntityExtensions::NotNullOrDespawned(m_star1.Get()) && m_star1->SpawnId() == m_star1Spawn) {
        m_star1->SetVelocity(velocity);
    }
    if (EntityExtensions::NotNullOrDespawned(m_star2.Get()) && m_star2->SpawnId() == m_star2Spawn) {
        m_star2->SetVelocity(velocity);
    }
}

// The side alone decides the direction, whatever sign the template's speed had. The x scale is
// negated and not set, so a second call for the right would undo the mirroring.
void LevelEntOrbital::SetSide(bool onLeft) {
    m_rotationSpeed = onLeft ? -std::abs(m_rotationSpeed) : std::abs(m_rotationSpeed);
    if (!onLeft) {
        const Vec3 scale = Owner()->LocalScale();
        Owner()->SetLocalScale({-scale.x, scale.y, scale.z});
    }
}
