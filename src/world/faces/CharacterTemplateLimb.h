#pragma once

#include <vector>

#include "engine/scene/Component.h"

class SpriteRenderer;

/// A fin, leg or antenna marker on a species' template: its position is the joint, the sprites below it hang on the
/// limb, and the stiffness values say how the limb swings after the body. A pooled `Limb` is built from it.
class CharacterTemplateLimb : public Component {
public:
    void Describe(Fields& fields) override;
    /// Collects the sprite renderers below the marker, depth first, the marker's own object left out.
    void Init();
    Vec2 PositionJoint() const;
    const std::vector<Ref<SpriteRenderer>>& Sprites() const { return m_sprites; }

    float m_stiffnessTargetDistance = 1.5f;    ///< World units below the joint, in the limb's frame.
    float m_stiffnessTargetRadius = 1.3f;      ///< How far the hidden mover may stray; full pull at its edge.
    float m_stiffnessTargetAccel = 800.0f;     ///< Units per second squared.
    float m_stiffnessTargetDampening = 0.99f;  ///< Applied to the mover's velocity once a frame.
    float m_stiffnessRotationMult = 0.5f;
    float m_stiffnessPositionOffsetMag = 0.0f;
    bool m_reverseMovement = false;
    std::vector<Ref<SpriteRenderer>> m_sprites;
};
