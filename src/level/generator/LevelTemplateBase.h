#pragma once

#include "engine/core/Math.h"
#include "world/entities/EntityTemplateBase.h"
#include "world/fluid/Fluid.h"

class Sprite;

/// What every template of a level entity carries: its spin and the two fluid brushes it stirs into the water.
class LevelTemplateBase : public EntityTemplateBase {
public:
    void Describe(Fields& fields) override;

    /// A speed drawn from the spin range, in degrees a second, turning either way.
    float GetRotationSpeed() const;
    /// The same over the ink brush's spin range.
    float GetInkRotationSpeed() const;

    Ref<Sprite> InkBrush() const { return m_inkBrush; }
    int InkStrength() const { return m_inkStrength; }
    float InkScaleMultiplier() const { return m_inkScaleMultiplier; }
    Fluid::VelocityBrushType VelocityBrush() const { return m_velocityBrush; }
    int FluidVelocity() const { return m_fluidVelocity; }
    float FluidVelocityScaleMultiplier() const { return m_fluidVelocityScaleMultiplier; }

protected:
    Vec2 m_rotationSpeed{0};  ///< (min, max), degrees a second.
    Ref<Sprite> m_inkBrush;
    int m_inkStrength = 255;  ///< 0..255.
    float m_inkScaleMultiplier = 1.0f;
    Vec2 m_inkRotationSpeed{0};
    Fluid::VelocityBrushType m_velocityBrush = Fluid::VelocityBrushType::NONE;
    int m_fluidVelocity = 10;  ///< 0..255.
    float m_fluidVelocityScaleMultiplier = 1.0f;
};
