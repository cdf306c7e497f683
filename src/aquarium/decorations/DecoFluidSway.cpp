/*
 * Simulates a damped spring whose tip trails a rest point above the root, and turns the moving
 * part towards that tip. Init must come first; after it, each UpdateMovement takes the flow,
 * limits the stretch, applies the spring and then sets the angle. Without a root nothing moves.
 */
#include "aquarium/decorations/DecoFluidSway.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "world/fluid/Fluid.h"

void DecoFluidSway::Template::Describe(Fields& fields) {
    fields("m_stiffnessTargetRadius", m_stiffnessTargetRadius);
    fields("m_stiffnessTargetAccel", m_stiffnessTargetAccel);
    fields("m_stiffnessTargetDampening", m_stiffnessTargetDampening);
    fields("m_stiffnessRotationMult", m_stiffnessRotationMult);
    fields("m_fluidEffect", m_fluidEffect);
}

void DecoFluidSway::Init(Ref<SceneObject> root, Ref<SceneObject> movingPart, const Template& spring) {
    m_template = spring;
    m_transform = root;
    m_transformSprite = movingPart;
    m_stiffLimbMoverVel = Vec2(0);
    if (!m_transform) return;
    m_targetPos = RestPoint();
    m_stiffLimbMoverPos = m_targetPos;
}

Vec2 DecoFluidSway::RestPoint() const {
    const Vec3 root = m_transform->Position();
    // Angles are measured from the x axis, so 90 is added to make an unturned root point up.
    return Vec2(root) + 0.5f * ExtensionsFloat::DegreesToVector(m_transform->EulerAngles().z + 90);
}

void DecoFluidSway::UpdateMovement() {
    if (!m_transform) return;
    const float dt = Time::Delta();
    m_targetPos = RestPoint();
    if (Game::Instance()) {
        if (const Ref<::Fluid> fluid = Game::Fluid())
            m_stiffLimbMoverVel += fluid->GetFluidVelocity(m_targetPos) * m_template.m_fluidEffect;
    }
    const float radius = m_template.m_stiffnessTargetRadius;
    Vec2 d = m_targetPos - m_stiffLimbMoverPos;
    float length = glm::length(d);
    // When the root moves quickly the tip is dragged along at the edge of the radius; its velocity
    // is kept.
    if (length > radius) {
        m_stiffLimbMoverPos = m_targetPos - d / length * radius;
        d = m_targetPos - m_stiffLimbMoverPos;
        length = radius;
    }
    // The pull grows with distance: 0.15 away with a radius of 0.3 gives half of 20, or 10. The
    // threshold avoids dividing by a length near zero.
    if (length > 0.001f)
        m_stiffLimbMoverVel += (d / length) * (length / radius) * m_template.m_stiffnessTargetAccel * dt;
    m_stiffLimbMoverVel *= m_template.m_stiffnessTargetDampening;
    m_stiffLimbMoverPos += m_stiffLimbMoverVel * dt;

    if (m_template.m_stiffnessRotationMult > 0 && m_transformSprite) {
        const Vec2 lean = m_stiffLimbMoverPos - Vec2(m_transform->Position());
        const float rootAngle = m_transform->EulerAngles().z + 90;
        const float towards = ExtensionsFloat::ToDegrees(std::atan2(lean.y, lean.x));
        // The 90 added to the root's angle is taken off again here, because the part's own
        // rotation is zero when upright.
        const float angle =
            ExtensionsFloat::DegreesLerpToward(rootAngle, towards, m_template.m_stiffnessRotationMult) - 90;
        Vec3 euler = m_transformSprite->EulerAngles();
        euler.z = angle;
        m_transformSprite->SetEulerAngles(euler);
    }
}
