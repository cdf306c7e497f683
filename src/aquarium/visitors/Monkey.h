#pragma once

#include <optional>
#include <vector>

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Sprite;
class SpriteRenderer;

/// A little space monkey that tumbles slowly across the home aquarium now and then, blinking, looking about, pulling
/// faces and waving its arms and legs. It comes from another of our games, and a tap on it asks whether to visit.
class Monkey : public Component, public IAquariumTappable {
public:
    static constexpr float MAX_LIMB_ACCEL = 16;  ///< Degrees a second gained or lost in a frame, at most.
    static constexpr float MAX_ARM_ROT = 40;     ///< Degrees.
    static constexpr float MAX_LEG_ROT = 15;

    void Describe(Fields& fields) override;
    /// Once, by the home: it starts hidden at an edge.
    void Init();
    /// Comes into the aquarium, from an edge unless it is already far enough from the view to be met on the way.
    void Show();
    void Hide() { Owner()->SetActive(false); }
    void ResetPosAndVel();
    void UpdatePosition();
    void UpdateRotation();
    void UpdateEyes();
    void UpdateMouth();
    void UpdateLimbs();
    /// Returns the limb's new turning speed.
    float UpdateLimb(SceneObject& limb, float speed, float maxAngle);

    float Velocity() const { return m_velocity; }
    float RotationSpeed() const { return m_rotSpeed.z; }

protected:
    void Update() override;

private:
    Ref<SceneObject> m_head, m_leftArm, m_rightArm, m_leftLeg, m_rightLeg;
    Ref<SpriteRenderer> m_leftEye, m_rightEye;
    Ref<Sprite> m_eyeOpen, m_eyeShut;
    Ref<SpriteRenderer> m_mouth;
    std::vector<Ref<Sprite>> m_mouths;
    Ref<SceneObject> m_leftEyeCenter, m_rightEyeCenter;
    Vec2 m_idleLeftEyePos{0}, m_idleRightEyePos{0};
    float m_blinkTimer = 0, m_mouthTimer = 0;
    float m_leftArmVel = 0, m_rightArmVel = 0, m_leftLegVel = 0, m_rightLegVel = 0;
    Vec3 m_rotSpeed{0};
    float m_velocity = 0;
    Rect m_aquariumBounds{};
    float m_resetTimer = 0;
    float m_lookTimer = 0;
    std::optional<Vec3> m_eyeTarget;
};
