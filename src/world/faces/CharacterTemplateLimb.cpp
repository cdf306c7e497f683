/*
 * Exposes a limb marker's swing settings as named fields and gathers the sprites that hang below
 * it. The sprite list is not a field; Init builds it from the scene objects.
 */
#include "world/faces/CharacterTemplateLimb.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsTransform.h"

REGISTER_TYPE(CharacterTemplateLimb);

void CharacterTemplateLimb::Describe(Fields& fields) {
    fields("m_stiffnessTargetDistance", m_stiffnessTargetDistance);
    fields("m_stiffnessTargetRadius", m_stiffnessTargetRadius);
    fields("m_stiffnessTargetAccel", m_stiffnessTargetAccel);
    fields("m_stiffnessTargetDampening", m_stiffnessTargetDampening);
    fields("m_stiffnessRotationMult", m_stiffnessRotationMult);
    fields("m_stiffnessPositionOffsetMag", m_stiffnessPositionOffsetMag);
    fields("m_reverseMovement", m_reverseMovement);
}

void CharacterTemplateLimb::Init() {
    // Emptied first so that a second Init does not list the sprites twice.
    m_sprites.clear();
    ExtensionsTransform::GetComponentsInChildrenTemplate(Ref<SceneObject>(Owner()), m_sprites);
}

// Relative to the marker's parent, with z dropped.
Vec2 CharacterTemplateLimb::PositionJoint() const { return Vec2(Owner()->LocalPosition()); }
