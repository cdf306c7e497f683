/*
 * Dresses a limb with its template's sprites and swings them behind the body. InitTemplate places
 * the limb at its joint and spawns the sprites under a pivot object; each Update then steps a
 * hidden mover that springs toward a target below the joint, and poses the pivot from it. The
 * mover lives in world space, so moving or turning the body shifts the target and leaves the mover
 * behind. Despawning returns the sprites but keeps the pivot for the next use.
 */
#include "world/fish/Limb.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "world/entities/SpriteEntity.h"
#include "world/faces/CharacterTemplateLimb.h"
#include "world/fish/FishPartFactory.h"

REGISTER_TYPE(Limb);

void Limb::Describe(Fields& fields) { EntityBase::Describe(fields); }

void Limb::OnAllocate() {
    EntityBase::OnAllocate();
    // The entity's own transform is taken at each spawn; taking it here would make a parked limb look spawned.
    m_transformSprite = SceneObject::Create("transform", Owner());
}

bool Limb::Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
    // The position, rotation and scale given here do not last when a template is found:
    // InitTemplate sets its own.
    EntityBase::Init(templateObject, localPosition, localRotation, localScale);
    const Ref<CharacterTemplateLimb> tpl =
        templateObject ? templateObject->GetComponent<CharacterTemplateLimb>() : nullptr;
    if (!tpl) return false;
    InitTemplate(tpl);
    return true;
}

void Limb::InitTemplate(Ref<CharacterTemplateLimb> tpl) {
    DespawnSubSprites();
    m_template = tpl;
    if (!tpl) {
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    Owner()->SetLocalPosition({tpl->PositionJoint(), 0.0f});
    Owner()->SetLocalRotation(tpl->Owner()->LocalRotation());
    Owner()->SetLocalScale(1.0f);
    // The swing moves the pivot away from the joint, so a reused limb has to bring it back.
    m_transformSprite->SetLocalPosition(Vec3(0.0f));
    m_baseSpriteLocalPos = Vec2(0.0f);
    if (const Ref<::FishPartFactory> factory = ::FishPartFactory::Active()) {
        for (const Ref<SpriteRenderer>& sprite : tpl->Sprites()) {
            if (const Ref<SpriteEntity> spawned = factory->SpawnSprite(sprite, m_transformSprite)) {
                spawned->Owner()->SetLayer(Layers::ToInt(Layers::LayerIds::Player));
            }
        }
    }
    // Must follow the placing above, since the target depends on the limb's world position and
    // rotation. Starting on the target avoids a lurch from wherever the mover last was.
    m_stiffLimbMoverPos = GetStiffLimbTarget();
}

Vec2 Limb::GetStiffLimbTarget() const {
    const float distance = m_template ? m_template->m_stiffnessTargetDistance : 0.0f;
    return Vec2(Owner()->Position() + Owner()->Rotation() * Vec3(0.0f, -distance, 0.0f));
}

void Limb::Show() { Owner()->SetActive(true); }
void Limb::Hide() { Owner()->SetActive(false); }

void Limb::DespawnSubSprites() {
    if (!m_transformSprite) return;
    // Each despawn takes its object out of the pivot, so walk a copy of the children taken before any goes.
    const auto release = [](auto& self, SceneObject* node) -> void {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const std::vector<SceneObject*> children = node->Children();
        for (SceneObject* child : children) self(self, child);
        // The check keeps a sprite that has already been despawned from being released twice.
        if (const Ref<SpriteEntity> sprite = node->GetComponent<SpriteEntity>(); sprite && sprite->IsSpawned()) {
            sprite->Despawn();
        }
    };
    release(release, m_transformSprite.Get());
}

void Limb::OnDespawn() {
    DespawnSubSprites();
    // Without a template, Update stops stepping and IsInUse turns false.
    m_template = nullptr;
    EntityBase::OnDespawn();
}

void Limb::Update() {
    if (m_template) StepStiffLimb(Time::Delta());
}

void Limb::StepStiffLimb(float dt) {
    const CharacterTemplateLimb& tpl = *m_template;
    const Vec2 target = GetStiffLimbTarget();
    const float radius = tpl.m_stiffnessTargetRadius;
    Vec2 toTarget = target - m_stiffLimbMoverPos;
    float distance = Math::Length(toTarget);
    if (distance > radius) {
        // Drags the mover along so that it trails by no more than the radius: 5 units away with a
        // radius of 2, it moves 3 and is left 2 behind.
        m_stiffLimbMoverPos += toTarget - toTarget * radius / distance;
        toTarget = toTarget * radius / distance;
        distance = radius;
    }
    // Besides avoiding a division by a tiny distance, this covers a radius of 0, where the mover
    // has just been put on the target and distance is 0. The pull grows evenly with distance,
    // reaching the full acceleration at the radius.
    if (distance > 0.001f) {
        m_stiffLimbMoverVel += (toTarget / distance) * (distance / radius) * tpl.m_stiffnessTargetAccel * dt;
    }
    m_stiffLimbMoverVel *= tpl.m_stiffnessTargetDampening;
    m_stiffLimbMoverPos += m_stiffLimbMoverVel * dt;

    const Vec2 joint = Vec2(Owner()->Position());
    if (tpl.m_stiffnessRotationMult > 0.0f) {
        const Vec2 arm = m_stiffLimbMoverPos - joint;
        // A mover straight below the joint gives -90 + 90 = 0, the upright pose. The turn starts
        // from the limb's own angle, not the pivot's, so it does not build up from frame to frame.
        const float toward = ExtensionsFloat::ToDegrees(std::atan2(arm.y, arm.x)) + 90.0f;
        const float r =
            ExtensionsFloat::DegreesLerpToward(Owner()->EulerAngles().z, toward, tpl.m_stiffnessRotationMult);
        m_transformSprite->SetEulerAngles({0.0f, 0.0f, tpl.m_reverseMovement ? -r : r});
    }
    if (tpl.m_stiffnessPositionOffsetMag > 0.0f) {
        // Only the mover's lag behind the target shifts the pivot: 2 units of lag at a magnitude
        // of 0.1 move it 0.2, and none leaves it on the joint.
        const Vec2 shifted =
            joint + m_baseSpriteLocalPos + (m_stiffLimbMoverPos - target) * tpl.m_stiffnessPositionOffsetMag;
        m_transformSprite->SetPosition({shifted, m_transformSprite->Position().z});
    }
}
