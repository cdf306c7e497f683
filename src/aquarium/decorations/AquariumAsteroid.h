#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/scene/Component.h"
#include "foundation/random/RandomState.h"

class FluidVelocityBrush;
class SpriteRenderer;

/// A rock that floats above a section, turning slowly and drifting up and down about its authored height. In edit mode
/// it holds still, no higher than `MAX_EDIT_HEIGHT`. It stirs the water as it turns, and a tap spins it and leaves a
/// puff of ink behind it.
class AquariumAsteroid : public Component, public IAquariumTappable {
public:
    static constexpr float MAX_EDIT_HEIGHT = 8;

    void Describe(Fields& fields) override;
    void Init();
    /// Grows to its authored size, or shrinks away, in half a second.
    void SetVisible(bool visible);
    void SetEditMode(bool on) { m_inEditMode = on; }
    bool InEditMode() const { return m_inEditMode; }
    /// Grows back to its authored size with a spring.
    void Appear(float duration);
    /// The height it is heading for, in its section.
    float TargetHeight() const;
    /// A tap pushes it round, away from the side it was tapped on.
    void Spin(Vec2 tapPos);
    float RotationSpeed() const { return m_rotSpeed; }

protected:
    void Update() override;
    void OnEnabled() override;

private:
    void PickPaces();

    Ref<SpriteRenderer> m_ink;
    Ref<FluidVelocityBrush> m_velocity;
    float m_maxMoveAmount = 1.5f;

    float m_homePos = 0, m_rotSpeed = 0, m_targetRotSpeed = 0, m_moveAmount = 0, m_moveSpeed = 0;
    bool m_inEditMode = false, m_initialized = false;
    Vec3 m_originalScale{1};
    RandomState m_random;
};
