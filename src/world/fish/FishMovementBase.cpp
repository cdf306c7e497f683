/*
 * Gives fish movements their common ground: a smooth centre position, a wiggle drawn around it,
 * and the volume and pitch of the movement loop. The centre is what a movement steers; the
 * transform gets the centre plus the wiggle, and the combined velocity is measured from that drawn
 * step. StartMovement has to run first, because the wiggle dereferences the template it stores.
 */
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishWorld.h"

void Fish::MovementBase::StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) {
    m_template = m_fish.Template();
    m_centeredPos = Vec3(initialCenterPos, 0.0f);
    m_soundIntensity = currentSoundIntensity;
}

void Fish::MovementBase::UpdateMovement() { KeepPreviousVelocities(); }

// Has to run before the frame's velocities are overwritten, or the previous values would equal the
// new ones.
void Fish::MovementBase::KeepPreviousVelocities() {
    m_previousCombinedVelocity = m_combinedVelocity;
    m_previousVelocity = m_fish.Velocity();
}

// Takes the drawn position, wiggle included, as the new centre. With the phase back at 0 the sine
// gives no offset, so the fish does not jump.
void Fish::MovementBase::ResetBehaviour() {
    if (const auto transform = m_fish.Transform()) m_centeredPos = transform->Position();
    if (m_fish.m_scaler) m_fish.SetFacing(m_fish.m_scaler->LocalEulerAngles().z);
    m_behaviourProg = 0.0f;
}

Vec3 Fish::MovementBase::GetBehaviourOffset(float speed, Vec2 intensity, float skew) {
    // The result is divided by s, so a skew of 0.00001 is widened to 0.0001 with its sign kept.
    const float s = ExtensionsFloat::Sign(skew) * std::max(std::abs(skew), 0.0001f);
    const float p = m_behaviourProg;
    // A sine that leans to one side as |s| grows.
    const float f = std::atan(s * std::sin(p) / (1.0f - s * std::cos(p))) / s;
    // Advanced after p was read, so the offset belongs to the phase before this frame's step.
    m_behaviourProg += Time::Delta() * speed;
    return {intensity.x * f, intensity.y * f, 0.0f};
}

void Fish::MovementBase::RaiseSoundIntensity(float target) {
    // Goes half way up but never down: from 10, a target of 30 gives 20, while a target of 4
    // leaves 10. The fall comes from the damping in UpdateSound.
    m_soundIntensity = std::max(m_soundIntensity, m_soundIntensity + (target - m_soundIntensity) * 0.5f);
}

void Fish::MovementBase::UpdateSound() {
    const auto loop = m_fish.m_movementLoop;
    if (!loop) return;
    const float dt = Time::Delta();
    if (dt <= 0.0f) {
        loop->SetVolume(0.0f);
        return;
    }
    // Falls from 1 at rest to 0 at an intensity of 40. At 20 it is 0.5, which gives 0.9375 of the
    // full volume and a pitch of 0.85.
    const float a = ExtensionsFloat::Map(m_soundIntensity, 0.0f, 40.0f, 1.0f, 0.0f);
    loop->SetVolume((1.0f - a * a * a * a) * 0.2f * FishWorld::SoundVolume());
    loop->SetPitch(1.0f - 0.6f * std::min(a * a, 1.0f));
    m_soundIntensity = ExtensionsFloat::DampToZero(m_soundIntensity, 0.9f, dt);
}

void Fish::MovementBase::ApplyWiggleAlongVelocity() {
    const float dt = Time::Delta();
    const Vec2 velocity = m_fish.Velocity();
    const float r = Math::Length(velocity) / 6.0f;
    const FishTemplate& tpl = *m_template;
    const Vec2 intensity = tpl.BehaviourIntensity();
    // With a sideways intensity, speed sets how fast the wiggle runs; otherwise it sets how wide
    // it swings. At a speed of 3, r is 0.5, so one or the other is halved.
    const Vec3 offset = intensity.x > 0.0f
                            ? GetBehaviourOffset(tpl.BehaviourSpeed() * r, intensity, tpl.BehaviourSkew())
                            : GetBehaviourOffset(tpl.BehaviourSpeed(), intensity * r, tpl.BehaviourSkew());
    const Vec2 turned =
        ExtensionsTransform::Rotate(ExtensionsVector::ToVector2(offset), ExtensionsVector::ToDegrees(velocity) - 90.0f);
    const auto transform = m_fish.Transform();
    // Read before the transform moves, since the combined velocity is the difference between the
    // two positions. The division needs a frame time above zero, which the caller has to ensure.
    const Vec2 before = transform->Position2D();
    const Vec2 next = ExtensionsVector::ToVector2(m_centeredPos) + turned;
    m_combinedVelocity = (next - before) / dt;
    transform->SetPosition(Vec3(next, 0.0f));
}
