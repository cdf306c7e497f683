/*
 * Lists the swim settings by field name and turns them into random draws: a speed, a signed turn,
 * and yes-or-no rolls for chasing, evading and crab jumps. The getters keep no state, so two calls
 * in a row can give different answers.
 */
#include "aquarium/movement/AquariumMovementProps.h"

#include "engine/core/Random.h"

REGISTER_TYPE(AquariumMovementPropsAsset);

void AquariumMovementProps::Describe(Fields& fields) {
    fields("m_speedNormal", m_speedNormal);
    fields("m_speedHurry", m_speedHurry);
    fields("m_turnSpeedMax", m_turnSpeedMax);
    fields("m_chanceOfEvade", m_chanceOfEvade);
    fields("m_chanceOfChase", m_chanceOfChase);
    fields("m_chaseAllInRange", m_chaseAllInRange);
    fields("m_chaseTime", m_chaseTime);
    fields("m_swimTime", m_swimTime);
    fields("m_changeTargetTime", m_changeTargetTime);
    fields("m_changeTargetDegrees", m_changeTargetDegrees);
    fields("m_targetPauseTime", m_targetPauseTime);
    fields("m_pauseTime", m_pauseTime);
    fields("m_shouldCrab", m_shouldCrab);
    fields("m_hopDistance", m_hopDistance);
    fields("m_chanceOfJump", m_chanceOfJump);
    fields("m_jumpVelocity", m_jumpVelocity);
}

float AquariumMovementProps::GetSpeedNormal() const {
    const float r = Random::Value();
    // Squaring the draw pulls it toward the minimum. With the default range of 1 to 5, a draw of
    // 0.5 gives 1 + 0.25 * 4 = 2 instead of the midpoint 3.
    return m_speedNormal.min + r * r * (m_speedNormal.max - m_speedNormal.min);
}

float AquariumMovementProps::GetTargetAngleChange() const {
    const float change = m_changeTargetDegrees.GetValue();
    return Random::Value() < 0.5f ? -change : change;
}

bool AquariumMovementProps::GetShouldChase() const {
    // A chance of zero answers no without using up a random draw.
    return m_chanceOfChase > 0.0f && Random::Value() < m_chanceOfChase;
}
bool AquariumMovementProps::GetShouldEvade() const {
    return m_chanceOfEvade > 0.0f && Random::Value() < m_chanceOfEvade;
}
bool AquariumMovementProps::GetShouldCrabJump() const { return Random::Value() < m_chanceOfJump; }

void AquariumMovementPropsAsset::Describe(Fields& fields) { fields("m_props", m_props); }
