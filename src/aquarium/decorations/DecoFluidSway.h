#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;

/// How a decoration leans with the water: a point half a unit above its root is tugged by the water's flow and pulled
/// back by a spring, and the decoration's moving part turns to point at it. Owned by its decoration.
class DecoFluidSway {
public:
    /// The spring. Decorations use these defaults.
    struct Template {
        void Describe(Fields& fields);

        float m_stiffnessTargetRadius = 0.3f;     ///< Units the tip may stray from its rest.
        float m_stiffnessTargetAccel = 20;        ///< Units a second squared at the full radius.
        float m_stiffnessTargetDampening = 0.8f;  ///< Velocity kept each frame.
        float m_stiffnessRotationMult = 1;        ///< How far the part turns towards the tip, 0 to 1.
        float m_fluidEffect = 0.3f;               ///< Share of the water's velocity taken each frame.
    };

    /// Starts at rest, with the tip where the root points now.
    void Init(Ref<SceneObject> root, Ref<SceneObject> movingPart, const Template& spring);
    void UpdateMovement();
    bool HasRoot() const { return static_cast<bool>(m_transform); }
    Vec2 Tip() const { return m_stiffLimbMoverPos; }

private:
    Vec2 RestPoint() const;

    Template m_template;
    Ref<SceneObject> m_transform, m_transformSprite;
    Vec2 m_targetPos{0}, m_stiffLimbMoverPos{0}, m_stiffLimbMoverVel{0};
};
