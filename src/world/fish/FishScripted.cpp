#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishWorld.h"

using namespace ExtensionsFloat;

// Scripted moves.

void Fish::MovementControlled::StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) {
    MovementBase::StartMovement(initialCenterPos, currentSoundIntensity);
    m_curveProgress = 0.0f;
    m_floatSpeed = Map(m_template->BehaviourSpeed(), 0.0f, 50.0f, 10.0f, 30.0f);
    m_facing = m_fish.m_facing;
}

void Fish::MovementControlled::UpdateMovement() {
    const float dt = Time::Delta();
    if (dt <= 0.0f) return;
    KeepPreviousVelocities();
    if (m_fish.m_moveTarget) {
        const float speed = m_fish.m_transitioningToGame ? FishWorld::LevelSpeed() : SWIM_SPEED_TARGETTED;
        if (SwimTowards(*m_fish.m_moveTarget, speed)) ReachTarget();
    } else if (m_fish.m_hasMoveCurve) {
        m_curveProgress += dt;
        if (m_curveProgress >= m_fish.m_moveCurveTime) {
            ReachTarget();
        } else {
            const Vec2 p = m_fish.m_moveTargetCurve.GetPos(m_curveProgress / m_fish.m_moveCurveTime);
            const Vec2 step = p - ExtensionsVector::ToVector2(m_centeredPos);
            m_fish.SetVelocity(step / dt);
            m_facing = ExtensionsVector::ToDegrees(step);
        }
    } else {
        // A drift to a stop: a tenth of the speed lost each sixtieth of a second, whatever the frame's length, so that
        // on a slow machine a fish that has arrived does not glide on past where the scene put it.
        const int frames = std::max(static_cast<int>(std::lround(dt * 60.0f)), 1);
        Vec3 velocity = m_fish.Velocity3();
        for (int frame = 0; frame < frames; ++frame) velocity *= 0.9f;
        m_fish.SetVelocity(velocity);
    }
    // The callback may have switched the mode or despawned the fish.
    if (m_fish.CurrentMovement() != this || !m_fish.IsSpawned()) return;
    const Vec2 velocity = m_fish.Velocity();
    m_centeredPos += Vec3(velocity, 0.0f) * dt;
    ApplyWiggleAlongVelocity();
    UpdateRotation(std::min(Math::Length(velocity) / 6.0f, 1.0f));
}

bool Fish::MovementControlled::SwimTowards(Vec2 target, float speed) {
    const Vec2 d = target - ExtensionsVector::ToVector2(m_centeredPos);
    const float n = Math::Length(d);
    if (n < 0.2f) return true;
    // The turn and the stride are those of a frame at sixty a second, whatever the frame's length, and never carry
    // the fish past its target: a slow machine must not swing a scripted fish wide of where the scene wants it.
    const int frames = std::max(static_cast<int>(std::lround(Time::Delta() * 60.0f)), 1);
    for (int frame = 0; frame < frames; ++frame)
        m_facing = DegreesLerpToward(m_facing, ExtensionsVector::ToDegrees(d), 0.3f);
    if (frames > 1 && n < 2.0f) {
        // In a long frame the slow-down over the last 2 units is stepped as sixty frames a second would step it, so
        // that the fish arrives as slowly as it would there, rather than at the speed it had a long frame before.
        const Vec2 heading = DegreesToVector(m_facing);
        Vec2 at = ExtensionsVector::ToVector2(m_centeredPos);
        float travelled = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            const float left = Math::Length(target - at);
            if (left < 0.2f) break;
            const float step = std::min(speed * std::min(left * 0.5f, 1.0f) / 60.0f, left);
            at += heading * step;
            travelled += step;
        }
        m_fish.SetVelocity(heading * (travelled / Time::Delta()));
        return false;
    }
    if (n < 2.0f) speed *= n * 0.5f;
    const float stride = speed * Time::Delta();
    m_fish.SetVelocity(DegreesToVector(m_facing) * (stride > n ? n / Time::Delta() : speed));
    return false;
}

void Fish::MovementControlled::ReachTarget() {
    // A target that the callback sets is cleared below, as callers expect.
    if (m_fish.m_onReachMoveTarget) {
        const auto callback = m_fish.m_onReachMoveTarget;
        callback(m_fish);
    }
    if (m_fish.m_reachTargetAction == ReachTargetAction::TO_AQUARIUM && m_fish.IsSpawned())
        m_fish.SetMovementType(MovementType::AQUARIUM, false);
    m_fish.m_moveTarget.reset();
    m_fish.m_hasMoveCurve = false;
}

void Fish::MovementControlled::UpdateRotation(float speed) {
    const float dt = Time::Delta();
    const float h = m_fish.m_facing + 90.0f;
    const float wanted = speed > 0.01f ? ExtensionsVector::ToDegrees(m_combinedVelocity)
                                       : h + m_floatSpeed * dt * std::sin(2.0f * FishWorld::GameTime());
    m_fish.SetFacing(DampToTarget(h, h + WrapRotation(wanted - h), 0.5f, dt) - 90.0f);
}

void Fish::MovementControlled::UpdateSound() {
    const float k =
        Map(ExtensionsVector::DistanceTo(m_fish.Position(), FishWorld::CameraPosition()), 0.0f, 20.0f, 1.0f, 0.0f);
    RaiseSoundIntensity(k * Math::Length(m_combinedVelocity));
    MovementBase::UpdateSound();
}

// The prize level.

void Fish::MovementPrize::StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) {
    MovementBase::StartMovement(initialCenterPos, currentSoundIntensity);
    if (m_fish.m_pachinkoCollider) m_fish.m_pachinkoCollider->SetTrigger(false);
    if (const auto body = m_fish.m_rigidBody) {
        body->SetLinearDrag(0.0f);
        body->SetAngularDrag(0.0f);
        // The only movement on a dynamic body: the level's gravity carries the fish up.
        body->SetGravityScale(1.0f);
        body->SetVelocity(m_fish.Velocity());
    }
    ResetBehaviour();
}

void Fish::MovementPrize::UpdateMovement() {
    const float dt = Time::Delta();
    if (dt <= 0.0f) return;
    KeepPreviousVelocities();
    const auto transform = m_fish.Transform();
    ExtensionsTransform::SetAbsoluteRotZ(transform, 0.0f);
    const auto body = m_fish.m_rigidBody;
    if (body) {
        body->SetAngularVelocity(0.0f);
        Vec2 velocity = body->Velocity();
        ExtensionsTransform::SetAbsoluteRotZ(m_fish.m_scaler, ExtensionsVector::ToDegrees(velocity) - 90.0f);
        // A fast fish loses 5 % of its excess speed per 1/60 s.
        const float s = Math::Length(velocity);
        if (s > 8.0f) {
            velocity *= DampToTarget(s, 8.0f, 0.95f, dt) / s;
            body->SetVelocity(velocity);
        }
        m_combinedVelocity = velocity;
    }
    const float cameraX = FishWorld::CameraPosition().x;
    const float x = transform->Position().x;
    if (std::abs(x - cameraX) > 5.5f)
        ExtensionsTransform::SetAbsolutePosX(transform, cameraX + Sign(x - cameraX) * 4.5f);
    m_centeredPos = Vec3(m_fish.Position(), 0.0f);
}

// Leaving through a wormhole.

void Fish::MovementWormholeExit::StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) {
    MovementBase::StartMovement(initialCenterPos, currentSoundIntensity);
    const Vec2 velocity = m_fish.m_rigidBody ? m_fish.m_rigidBody->Velocity() : m_fish.Velocity();
    // Without a target the fish spirals into the point where it stands.
    m_spiral.Init(m_fish.m_moveTarget.value_or(m_fish.Position()), velocity, m_fish.Transform(), m_fish.m_scaler);
}

void Fish::MovementWormholeExit::UpdateMovement() {
    const float dt = Time::Delta();
    if (dt <= 0.0f) return;
    KeepPreviousVelocities();
    m_spiral.Update();
    m_fish.SetScaleMultiplier(
        DampToTarget(m_fish.m_scaleMult, Clamp(m_spiral.GetDistance() / 5.0f, 0.2f, 0.8f), 0.9f, dt));
    if (m_spiral.GetDistance() <= 0.5f) ReachTarget();
}

void Fish::MovementWormholeExit::ReachTarget() {
    if (m_fish.m_onReachMoveTarget) {
        const auto callback = m_fish.m_onReachMoveTarget;
        callback(m_fish);
    }
}
