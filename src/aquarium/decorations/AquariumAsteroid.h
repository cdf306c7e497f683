#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/scene/Component.h"

class FluidVelocityBrush;
class SpriteRenderer;

/// A rock that floats above a section, turning slowly and bobbing about its authored height. In edit mode it rises out
/// of the way of the slots. It stirs the water as it turns, and a tap leaves a puff of ink behind it.
class AquariumAsteroid : public Component, public IAquariumTappable {
public:
    static constexpr float MAX_EDIT_HEIGHT = 8;

    void Describe(Fields& fields) override;
    void Init();
    void Show(bool show);
    void SetEditMode(bool on) { m_inEditMode = on; }
    /// Grows back to its authored size with a spring.
    void Appear();
    /// A tap pushes it round, away from the side it was tapped on.
    void Spin(Vec2 tapPos);
    float RotationSpeed() const { return m_rotSpeed; }

protected:
    void Update() override;

private:
    Ref<SpriteRenderer> m_ink;
    Ref<FluidVelocityBrush> m_velocity;
    float m_maxMoveAmount = 1.5f;

    float m_homePos = 0, m_rotSpeed = 0, m_targetRotSpeed = 0, m_moveAmount = 0, m_moveSpeed = 0, m_phase = 0;
    bool m_inEditMode = false, m_initialized = false;
    Vec3 m_originalScale{1};
};
