#pragma once

#include "engine/assets/Asset.h"
#include "foundation/random/RandomRange.h"

/// How a species swims at home: times, speeds, turning, chasing and the crab's hops. Times are seconds, speeds world
/// units per second, angles degrees.
struct AquariumMovementProps {
    void Describe(Fields& fields);

    float GetSwimTime() const { return m_swimTime.GetValue(); }
    float GetPauseTime() const { return m_pauseTime.GetValue(); }
    float GetChaseTime() const { return m_chaseTime.GetValue(); }
    float GetEvadeTime() const { return m_evadeTime; }
    /// Skewed toward the slow end.
    float GetSpeedNormal() const;
    float GetSpeedNormalMax() const { return m_speedNormal.max; }
    float EvadeSpeed() const { return 1.1f * GetSpeedNormalMax(); }
    float GetHurrySpeed() const { return m_hurrySpeed.GetValue(); }
    float GetChangeTargetTime() const { return m_changeTargetTime.GetValue(); }
    /// With a random sign.
    float GetTargetAngleChange() const;
    bool GetShouldChase() const;
    bool GetShouldEvade() const;
    bool GetShouldCrabJump() const;
    float GetJumpVelocity() const { return m_jumpVelocity.GetValue(); }
    float SensorRadius() const { return m_sensorRadius; }
    float CrabSinkSpeed() const { return m_crabSinkSpeed; }

    RandomRange m_swimTime{3, 10};
    RandomRange m_pauseTime{5, 10};
    RandomRange m_chaseTime{3, 6};
    float m_evadeTime = 0.4f;
    RandomRange m_speedNormal{1, 5};
    RandomRange m_hurrySpeed{4, 8};
    float m_turnSpeedMax = 60.0f;
    RandomRange m_changeTargetTime{0.2f, 1};
    RandomRange m_targetAngleChange{3, 15};
    float m_chanceOfChase = 0.0f;
    float m_chanceOfEvade = 0.0f;
    bool m_chaseAllInRange = false;
    bool m_shouldCrab = false;
    float m_hopDistance = 0.3f;
    float m_crabJumpChance = 0.05f;
    RandomRange m_jumpVelocity{20, 50};
    float m_sensorRadius = 0.5f;
    float m_crabSinkSpeed = 5.0f;
};

/// A species' home swim parameters, as a data asset.
class AquariumMovementPropsAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    AquariumMovementProps m_props;
};
