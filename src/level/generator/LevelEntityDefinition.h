#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class EntityTemplateBase;

/// How one kind of level entity is spawned: its template, whether it is a pickup, the curves its scale, gap, speeds
/// and tilt are drawn from, and the flags that steer its placement. The difficulty reads the scale and gap curves
/// nearer their start and the speed curves nearer their end, so curves that rise give smaller, closer and faster
/// entities.
class LevelEntityDefinition : public Asset {
public:
    enum class HazardSize { ANY = 0, LARGE = 1, SMALL = 2 };

    void Describe(Fields& fields) override;

    Ref<EntityTemplateBase> Entity() const { return m_entity; }
    bool IsPickup() const { return m_isPickup; }
    bool CenterIsVisible() const { return m_centerIsVisible; }
    bool FlipVelocityToPreventSurprise() const { return m_flipVelocityToPreventSurprise; }
    bool IsCircular() const { return m_isCircular; }
    bool AddExtraSpacing() const { return m_addExtraSpacing; }
    bool ForceXPos() const { return m_forceXPos; }
    const Curve& ForcedXPos() const { return m_forcedXPos; }
    bool GetRandomXFlip() const { return m_randomXFlip; }

    float GetRandomScale(float difficultyModifier, HazardSize size) const;
    /// The scale curve at 0 and at 1.
    Vec2 GetScaleLimits() const;
    float GetRandomGap(float difficultyModifier) const;
    /// The gap curve at 1 - the difficulty, unclamped.
    float GetExactGap(float difficultyModifier) const;
    Vec3 GetRandomVelocity(float difficultyModifier) const;
    /// No extra downward speed.
    Vec3 GetExactVelocity(float difficultyModifier) const;
    float GetExactRotation(float value) const;
    float GetRandomRotation() const;

    /// A uniform value crowded towards 0 as the clamped difficulty nears 1.
    static float BiasedPoint(float value, float difficultyModifier);

    // Authored, in this order.
    Ref<EntityTemplateBase> m_entity;
    bool m_isPickup = false;
    Curve m_scale;
    Curve m_gap;
    bool m_forceXPos = false;
    Curve m_forcedXPos;
    Curve m_xVelocity;
    Curve m_yVelocity;
    bool m_velocityByDifficultyOnly = false;
    bool m_randomXFlip = true;
    bool m_flipVelocityToPreventSurprise = true;
    bool m_centerIsVisible = false;
    bool m_isCircular = true;
    bool m_addExtraSpacing = true;
    Curve m_rotationForNonCircular;
};
