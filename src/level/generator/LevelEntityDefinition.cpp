/*
 * Turns a spawn definition's authored curves into concrete scales, gaps, velocities and tilts. The
 * random getters draw a point on a curve and let the difficulty bias it, while the exact ones read
 * the curve at a point the caller controls. Each call draws afresh, so a caller must keep a result
 * it needs twice.
 */
#include "level/generator/LevelEntityDefinition.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "world/entities/EntityTemplateBase.h"

REGISTER_TYPE(LevelEntityDefinition);

void LevelEntityDefinition::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_entity", m_entity);
    fields("m_isPickup", m_isPickup);
    fields("m_scale", m_scale);
    fields("m_gap", m_gap);
    fields("m_forceXPos", m_forceXPos);
    fields("m_forcedXPos", m_forcedXPos);
    fields("m_xVelocity", m_xVelocity);
    fields("m_yVelocity", m_yVelocity);
    fields("m_velocityByDifficultyOnly", m_velocityByDifficultyOnly);
    fields("m_randomXFlip", m_randomXFlip);
    fields("m_flipVelocityToPreventSurprise", m_flipVelocityToPreventSurprise);
    fields("m_centerIsVisible", m_centerIsVisible);
    fields("m_isCircular", m_isCircular);
    fields("m_addExtraSpacing", m_addExtraSpacing);
    fields("m_rotationForNonCircular", m_rotationForNonCircular);
}

float LevelEntityDefinition::BiasedPoint(float value, float difficultyModifier) {
    const float c = std::clamp(difficultyModifier, 0.0f, 1.0f);
    // Blends from the value to its square, which leaves 0 and 1 in place. A value of 0.5 at
    // difficulty 0.5 gives 0.375, and at difficulty 1 gives 0.25.
    return value + c * (value * value - value);
}

float LevelEntityDefinition::GetRandomScale(float difficultyModifier, HazardSize size) const {
    switch (size) {
        case HazardSize::ANY: {
            const float v = Random::Value();
            return m_scale.Evaluate(BiasedPoint(v, difficultyModifier));
        }
        // The fixed sizes read a narrow stretch of the curve and ignore the difficulty.
        case HazardSize::LARGE: return m_scale.Evaluate(Random::Range(0.6f, 0.9f));
        case HazardSize::SMALL: return m_scale.Evaluate(Random::Range(0.08f, 0.12f));
    }
    return 1.0f;
}

Vec2 LevelEntityDefinition::GetScaleLimits() const { return {m_scale.Evaluate(0), m_scale.Evaluate(1)}; }

float LevelEntityDefinition::GetRandomGap(float difficultyModifier) const {
    const float near = m_gap.Evaluate(Random::Range(0.0f, 0.1f));
    const float anywhere = m_gap.Evaluate(Random::Range(0.0f, 1.0f));
    const float c = std::clamp(difficultyModifier, 0.0f, 1.0f);
    // At difficulty 0 the gap comes from the whole curve, at 1 or more only from its first tenth.
    return anywhere + c * (near - anywhere);
}

float LevelEntityDefinition::GetExactGap(float difficultyModifier) const {
    return m_gap.Evaluate(1 - difficultyModifier);
}

Vec3 LevelEntityDefinition::GetRandomVelocity(float difficultyModifier) const {
    // Without the flip flag the side stays -1 and no random number is drawn.
    const float side = m_randomXFlip && Random::Value() >= 0.5f ? 1.0f : -1.0f;
    // Used unclamped when the speed depends on difficulty only, so the curve can be read beyond 1.
    float xAt = difficultyModifier;
    float yAt = difficultyModifier;
    if (!m_velocityByDifficultyOnly) {
        const float p = Random::Value();
        const float q = Random::Value();
        // Turns the bias round towards the curve's end: a draw of 0.5 at difficulty 1 reads the
        // curve at 0.75.
        xAt = 1 - BiasedPoint(p, difficultyModifier);
        yAt = 1 - BiasedPoint(q, difficultyModifier);
    }
    // Between difficulty 1 and 3 everything falls up to 12 units a second faster.
    const float extra = (std::clamp(difficultyModifier, 1.0f, 3.0f) - 1.0f) / 2.0f * 12.0f;
    return {side * m_xVelocity.Evaluate(xAt), -m_yVelocity.Evaluate(yAt) - extra, 0};
}

Vec3 LevelEntityDefinition::GetExactVelocity(float difficultyModifier) const {
    // Exact covers the speed alone; the side is still random when flipping is on.
    const float side = m_randomXFlip && Random::Value() >= 0.5f ? 1.0f : -1.0f;
    return {side * m_xVelocity.Evaluate(difficultyModifier), -m_yVelocity.Evaluate(difficultyModifier), 0};
}

float LevelEntityDefinition::GetExactRotation(float value) const { return m_rotationForNonCircular.Evaluate(value); }

float LevelEntityDefinition::GetRandomRotation() const {
    const float tilt = m_rotationForNonCircular.Evaluate(Random::Value());
    return Random::Value() < 0.5f ? -tilt : tilt;
}
