#pragma once

#include "engine/assets/Asset.h"
#include "foundation/random/RandomRange.h"

/// How a species swims at home: times, speeds, turning, chasing and the crab's hops. Times are seconds, speeds world
/// units per second, angles degrees.
struct AquariumMovementProps {
    static constexpr float SENSOR_RADIUS = 0.5f;
    static constexpr float SWIM_SPEED_DEFAULT = 8;
    static constexpr float SWIM_SPEED_TARGETTED = 15;
    static constexpr float REPICK_TARGET_TIME = 6;

    void Describe(Fields& fields);

    float GetSwimTime() const { return m_swimTime.GetValue(); }
    float GetPauseTime() const { return m_pauseTime.GetValue(); }
    float GetTargetPauseTime() const { return m_targetPauseTime.GetValue(); }
    float GetChaseTime() const { return m_chaseTime.GetValue(); }
    float GetEvadeTime() const { return 0.4f; }
    /// Skewed toward the slow end.
    float GetSpeedNormal() const;
    float GetSpeedNormalMax() const { return m_speedNormal.max; }
    float EvadeSpeed() const { return 1.1f * GetSpeedNormalMax(); }
    float GetHurrySpeed() const { return m_speedHurry.GetValue(); }
    float TurnSpeedMax() const { return m_turnSpeedMax; }
    float GetChangeTargetTime() const { return m_changeTargetTime.GetValue(); }
    /// With a random sign.
    float GetTargetAngleChange() const;
    bool GetShouldChase() const;
    bool GetShouldEvade() const;
    bool ChaseAllInRange() const { return m_chaseAllInRange; }
    /// Every species may chase another fish.
    bool ShouldChaseFish() const { return true; }
    bool ShouldCrab() const { return m_shouldCrab; }
    float HopDistance() const { return m_hopDistance; }
    bool GetShouldCrabJump() const;
    float GetJumpVelocity() const { return m_jumpVelocity.GetValue(); }
    float SensorRadius() const { return SENSOR_RADIUS; }
    float CrabSinkSpeed() const { return 5; }

    RandomRange m_speedNormal{1, 5};
    RandomRange m_speedHurry{4, 8};
    float m_turnSpeedMax = 60.0f;
    float m_chanceOfEvade = 0.0f;
    float m_chanceOfChase = 0.0f;
    bool m_chaseAllInRange = false;
    RandomRange m_chaseTime{3, 6};
    RandomRange m_swimTime{3, 10};
    RandomRange m_changeTargetTime{0.2f, 1};
    RandomRange m_changeTargetDegrees{3, 15};
    RandomRange m_targetPauseTime{0, 0};
    RandomRange m_pauseTime{5, 10};
    bool m_shouldCrab = false;
    float m_hopDistance = 0.3f;
    float m_chanceOfJump = 0.05f;
    RandomRange m_jumpVelocity{20, 50};
};

/// A species' home swim parameters, as a data asset.
class AquariumMovementPropsAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    AquariumMovementProps m_props;
};
