/*
 * Drifts a small figure across the tank while turning it and animating its eyes, mouth and limbs
 * at random. Init records the resting eye positions and hides it, and Show takes the tank's bounds
 * and makes it active. Update moves it first, then skips the animation when the camera is 7 or
 * more units away along x. Timers and limb speeds carry over from one frame to the next.
 */
#include "aquarium/visitors/Monkey.h"

#include <cmath>

#include "aquarium/Aquarium.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"

REGISTER_TYPE(Monkey);

namespace {

/// Seconds between looks at whether it has drifted out of the aquarium.
constexpr float RESET_CHECK = 5;

// Without a game or camera the distance is zero, which counts as in view: Show then picks a new
// start and Update animates in full.
float CameraDistanceX(const SceneObject& object) {
    return Game::Instance() && Game::Camera() ? std::abs(object.Position().x - Game::Camera()->Position().x) : 0.0f;
}

// Brings an angle into -180 to 180, so 350 becomes -10.
float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

void Monkey::Describe(Fields& fields) {
    fields.Required("m_head", m_head);
    fields.Required("m_leftArm", m_leftArm);
    fields.Required("m_rightArm", m_rightArm);
    fields.Required("m_leftLeg", m_leftLeg);
    fields.Required("m_rightLeg", m_rightLeg);
    fields.Required("m_leftEye", m_leftEye);
    fields.Required("m_rightEye", m_rightEye);
    fields.Required("m_eyeOpen", m_eyeOpen);
    fields.Required("m_eyeShut", m_eyeShut);
    fields.Required("m_mouth", m_mouth);
    // May be empty; UpdateMouth then leaves the mouth's sprite alone.
    fields("m_mouths", m_mouths);
    fields.Required("m_leftEyeCenter", m_leftEyeCenter);
    fields.Required("m_rightEyeCenter", m_rightEyeCenter);
}

void Monkey::Init() {
    m_idleLeftEyePos = m_leftEye->Owner()->LocalPosition();
    m_idleRightEyePos = m_rightEye->Owner()->LocalPosition();
    ResetPosAndVel();
    Hide();
}

void Monkey::Show() {
    if (const Ref<Aquarium> tank = Game::Instance() ? Game::Aquarium() : nullptr) m_aquariumBounds = tank->GetBounds();
    // Never pop up in plain view.
    if (!Owner()->ActiveSelf() && CameraDistanceX(*Owner()) < 8) ResetPosAndVel();
    Owner()->SetActive(true);
}

// Starts at a random side, and the sign of the velocity follows the side so that it heads inward.
// The height of 3 lasts only until UpdatePosition writes its own.
void Monkey::ResetPosAndVel() {
    const bool fromLeft = Random::Range(0.0f, 1.0f) < 0.5f;
    const float x = fromLeft ? m_aquariumBounds.x : m_aquariumBounds.x + m_aquariumBounds.width;
    Owner()->SetPosition({x, 3, 0});
    m_velocity = Random::Range(0.2f, 0.5f) * (fromLeft ? 1.0f : -1.0f);
    m_rotSpeed = {0, 0, 30 * (Random::Range(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f) * Random::Range(0.5f, 1.0f)};
    Owner()->SetLocalScale(Random::Range(0.4f, 0.8f));
    m_resetTimer = RESET_CHECK;
}

void Monkey::UpdatePosition() {
    Vec3 at = Owner()->Position();
    at.x += m_velocity * Time::Delta();
    // The height swings between 2 and 6.
    at.y = 2 * std::sin(0.1f * Time::Now()) + 4;
    at.z = 0;
    Owner()->SetPosition(at);
    m_resetTimer -= Time::Delta();
    if (m_resetTimer > 0) return;
    // Looked at only when the timer runs out. After a reset it has at least 0.2 * 5 = 1 unit of
    // travel to get clear of the edge before the next look, and it can drift up to 2.5 units
    // beyond the far side before it is caught. The height is tested as well as x.
    if (!m_aquariumBounds.Contains(Vec2(at))) ResetPosAndVel();
    m_resetTimer = RESET_CHECK;
}

void Monkey::UpdateRotation() {
    Owner()->SetLocalEulerAngles(Owner()->LocalEulerAngles() + m_rotSpeed * Time::Delta());
}

void Monkey::UpdateEyes() {
    // Rolled once a frame, so at 60 frames a second a blink starts about every 2.4 seconds. A hit
    // during a blink starts its time afresh.
    if (Random::Range(0.0f, 1.0f) < 0.007f) {
        m_leftEye->SetSprite(m_eyeShut);
        m_rightEye->SetSprite(m_eyeShut);
        m_blinkTimer = Random::Range(0.1f, 0.2f);
        return;
    }
    if (m_blinkTimer >= 0) {
        m_blinkTimer -= Time::Delta();
        return;
    }
    m_leftEye->SetSprite(m_eyeOpen);
    m_rightEye->SetSprite(m_eyeOpen);
    m_blinkTimer = 0;
    if (m_lookTimer < 0) {
        if (Random::Range(0.0f, 1.0f) < 0.4f) {
            m_eyeTarget.reset();
            m_leftEye->Owner()->SetLocalPosition(Vec3(m_idleLeftEyePos, 0));
            m_rightEye->Owner()->SetLocalPosition(Vec3(m_idleRightEyePos, 0));
        } else {
            Vec3 direction{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
            // A vector of almost no length can't be normalised without dividing by zero, so it
            // becomes no offset.
            direction = glm::length(direction) < 0.00001f ? Vec3(0) : glm::normalize(direction);
            // Scaled with the body because it is added to world positions: at scale 0.4 the eyes
            // move 0.04 to 0.06 units.
            m_eyeTarget = direction * Owner()->LocalScale().x * Random::Range(0.1f, 0.15f);
        }
        m_lookTimer = Random::Range(0.2f, 2.0f);
        return;
    }
    // The offset is in world space, so it is laid on the moving eye centres again, and the gaze
    // keeps its direction while the body turns.
    if (m_eyeTarget) {
        m_leftEye->Owner()->SetPosition(m_leftEyeCenter->Position() + *m_eyeTarget);
        m_rightEye->Owner()->SetPosition(m_rightEyeCenter->Position() + *m_eyeTarget);
    }
    m_lookTimer -= Time::Delta();
}

void Monkey::UpdateMouth() {
    if (m_mouthTimer >= 0) {
        m_mouthTimer -= Time::Delta();
        return;
    }
    if (!m_mouths.empty()) {
        // The first mouth is favoured: it takes 40 percent of picks outright and can come up in
        // the even draw too. That draw must leave out its upper bound, or the index would run past
        // the end.
        const size_t pick = Random::Range(0.0f, 1.0f) < 0.4f
                                ? 0
                                : static_cast<size_t>(Random::Range(0, static_cast<int>(m_mouths.size())));
        m_mouth->SetSprite(m_mouths[pick]);
    }
    m_mouthTimer = Random::Range(1.0f, 4.0f);
}

void Monkey::UpdateLimbs() {
    m_leftArmVel = UpdateLimb(*m_leftArm, m_leftArmVel, MAX_ARM_ROT);
    m_rightArmVel = UpdateLimb(*m_rightArm, m_rightArmVel, MAX_ARM_ROT);
    m_leftLegVel = UpdateLimb(*m_leftLeg, m_leftLegVel, MAX_LEG_ROT);
    m_rightLegVel = UpdateLimb(*m_rightLeg, m_rightLegVel, MAX_LEG_ROT);
}

// Lets the speed wander by a random step, then turns the limb within maxAngle either way. The
// caller must keep the returned speed for the next frame. For an arm at 35 degrees with a speed of
// 60 after the step, being past 32 halves it to 30, and a 0.02 second frame brings it to 35.6.
float Monkey::UpdateLimb(SceneObject& limb, float speed, float maxAngle) {
    speed += Random::Range(-MAX_LIMB_ACCEL, MAX_LIMB_ACCEL);
    // Without the wrap, a limb at -10 that reads back as 350 would be clamped to the opposite end
    // of its swing.
    float angle = WrapDegrees(limb.LocalEulerAngles().z);
    // Slows near the end of its swing, when still swinging outward.
    if (std::abs(angle) > 0.8f * maxAngle && (angle > 0) == (speed > 0)) speed *= 0.5f;
    angle = std::clamp(angle + speed * Time::Delta(), -maxAngle, maxAngle);
    limb.SetLocalEulerAngles({0, 0, angle});
    return speed;
}

void Monkey::Update() {
    UpdatePosition();
    // Out of sight it only drifts.
    if (CameraDistanceX(*Owner()) >= 7) return;
    UpdateRotation();
    UpdateEyes();
    UpdateMouth();
    UpdateLimbs();
}
