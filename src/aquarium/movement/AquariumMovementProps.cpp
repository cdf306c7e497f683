#include "aquarium/movement/AquariumMovementProps.h"

#include "engine/core/Random.h"

REGISTER_TYPE(AquariumMovementPropsAsset);

void AquariumMovementProps::Describe(Fields& fields) {
    fields("m_swimTime", m_swimTime);
    fields("m_pauseTime", m_pauseTime);
    fields("m_chaseTime", m_chaseTime);
    fields("m_evadeTime", m_evadeTime);
    fields("m_speedNormal", m_speedNormal);
    fields("m_hurrySpeed", m_hurrySpeed);
    fields("m_turnSpeedMax", m_turnSpeedMax);
    fields("m_changeTargetTime", m_changeTargetTime);
    fields("m_targetAngleChange", m_targetAngleChange);
    fields("m_chanceOfChase", m_chanceOfChase);
    fields("m_chanceOfEvade", m_chanceOfEvade);
    fields("m_chaseAllInRange", m_chaseAllInRange);
    fields("m_shouldCrab", m_shouldCrab);
    fields("m_hopDistance", m_hopDistance);
    fields("m_crabJumpChance", m_crabJumpChance);
    fields("m_jumpVelocity", m_jumpVelocity);
    fields("m_sensorRadius", m_sensorRadius);
    fields("m_crabSinkSpeed", m_crabSinkSpeed);
}

float AquariumMovementProps::GetSpeedNormal() const {
    const float r = Random::Value();
    return m_speedNormal.min + r * r * (m_speedNormal.max - m_speedNormal.min);
}

float AquariumMovementProps::GetTargetAngleChange() const {
    const float change = m_targetAngleChange.GetValue();
    return Random::Value() < 0.5f ? -change : change;
}

bool AquariumMovementProps::GetShouldChase() const {
    return m_chanceOfChase > 0.0f && Random::Value() < m_chanceOfChase;
}
bool AquariumMovementProps::GetShouldEvade() const {
    return m_chanceOfEvade > 0.0f && Random::Value() < m_chanceOfEvade;
}
bool AquariumMovementProps::GetShouldCrabJump() const { return Random::Value() < m_crabJumpChance; }

void AquariumMovementPropsAsset::Describe(Fields& fields) { fields("m_props", m_props); }
