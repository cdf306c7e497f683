#pragma once

#include <array>

#include "aquarium/movement/AquariumMovementProps.h"
#include "engine/physics/Physics.h"
#include "world/fish/FishMovement.h"

class FishSensor;
class IFishFood;
enum class AquariumEventType;

/// How a fish lives in the home aquarium. Ordinary fish meander toward short-lived targets ahead of them, pause, may
/// chase another fish (which flees), go for food and react to taps. Crabs fall under physics, land on the terrain,
/// cling to it, feel along it hop by hop with a probe, and now and then jump. A `FishSensor` leads the fish, bumps
/// into terrain and other fish, and reports what it touched.
class Fish::MovementAquarium : public Fish::MovementBase {
public:
    enum class StateType {
        SWIM = 0,
        PAUSED = 1,
        EVADING = 2,
        CHASE = 3,
        SINK = 4,
        HUNGRY = 5,
        CRAB_HOP = 6,  ///< This and every state after it are a crab's.
        CRAB_CLING = 7,
        CRAB_SENSE = 8,
        PHYSICS = 9,
    };
    static constexpr StateType CRAB_FIRST = StateType::CRAB_HOP;

    /// The state, its time and a count-down. Setting the current state again changes nothing.
    class MovementState : public StateTimed {
    public:
        StateType Get() const { return static_cast<StateType>(m_state); }
        void Set(StateType state) { SetState(static_cast<int>(state)); }
        void SetStateWithReentry(StateType state) { SetState(static_cast<int>(state), true); }
        float TimeDown() const { return m_stateTimeDown; }
    };

    static constexpr float MIN_CHASE_DISTANCE = 3.0f;
    static constexpr float CHASE_VIEW_RADIUS = 5.0f;
    static constexpr float MIN_TURNING_CIRCLE = 0.2f;
    static constexpr float MIN_FOOD_DISTANCE = 5.0f;
    static constexpr float FOOD_VIEW_RADIUS = 10.0f;

    explicit MovementAquarium(Fish& fish);
    ~MovementAquarium() override;

    void UpdateMovement() override;
    void StopMovement() override;
    void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) override;
    void UpdateSound() override;
    FishInkEffects UpdateEffects() override;

    // Told by the fish and by its sensor.
    void OnFishCollide(Fish& other);
    void OnAquariumEvent(AquariumEventType ev, Vec2 tapPos);
    void ForceToPause(float time);
    void OnSenseTerrain(Vec2 contactPoint, Vec2 normal);
    void OnChaseCaughtTarget(Fish& fish);
    void OnChaseCaught(Fish& /*fish*/) {}
    /// Another fish chases this one: it flees unless its own sensor is suppressed.
    bool OnChased(Fish& chaser);
    void Tapped(Vec2 /*pos*/) {}
    /// Sends it sinking slowly to the floor, turning upright, with its sensor trailing behind.
    void ToSink();

    void InitProps(const AquariumMovementProps& props) { m_props = props; }
    const AquariumMovementProps& Props() const { return m_props; }
    StateType State() const { return m_state.Get(); }
    const MovementState& StateRecord() const { return m_state; }
    Vec2 Velocity() const { return m_fish.Velocity(); }
    /// The heading that the swim steering turns, degrees.
    float Facing() const { return m_facing; }
    Ref<FishSensor> Sensor() const { return m_sensor; }
    Ref<Fish> ChaseTarget() const { return m_chaseTarget; }
    IFishFood* FoodTarget() const { return m_foodTarget; }
    float BehaviourSpeed() const { return m_behaviourSpeed; }

private:
    void SpawnSensor();
    void UpdateState();
    bool IsCrab() const { return m_props.m_shouldCrab; }
    static bool IsOutsideTank(Vec2 p);
    /// Whether the fish heads out of the tank closer than it can turn back.
    bool IsSwimmingOutOfTank() const;
    /// Out of the water, the fish heads back in on a new idle target.
    void TurnBackIn();

    // State entries.
    void ToSwim(float time);
    void ToPause(std::optional<float> time = {});
    void ToEvade();
    void ToChase();
    void ToHungry();
    void ToPhysics(float time);
    void ToCrabHop(Vec2 contact, Vec2 normal);
    void ToCrabCling();
    void ToCrabSense();
    void PickNextState();

    // State updates.
    void UpdateSwim();
    void UpdatePaused();
    void UpdateEvading();
    void UpdateChase();
    void UpdateSink();
    void UpdateHungry();
    void UpdateCrabHop();
    void UpdateCrabCling();
    void UpdateCrabSense();
    void UpdatePhysics();
    void CrabJump();

    void PickTargetIdle(bool useAnglePreference);
    bool SwimTowards(Vec2 target, float speed, bool allowPush);
    void ApplySwimMovement();
    void MoveSensorToAngleAboutFish(float angle, bool force);
    void MoveSensorToAngleAboutAnchor(float angle, float distance, bool force);
    float SensorDistance() const;
    float DepthOffset() const;
    Ref<Fish> PickChaseTarget(bool chaseAll);
    bool DetectFood();

    float m_facing = 0.0f;
    float m_behaviourSpeed = 0.0f;
    float m_targetExpiryTimer = 0.0f;
    Ref<FishSensor> m_sensor;
    MovementState m_state;
    AquariumMovementProps m_props;
    float m_sincePushedOffCourseTimer = 0.0f;
    /// Since the fish last turned back into the tank; it may turn back again, before it reaches the water's edge, after
    /// `TURN_BACK_AGAIN`.
    float m_sinceTurnedBack = 0.0f;
    static constexpr float TURN_BACK_AGAIN = 0.5f;
    /// Whether the last turn back was made ahead of the water's edge, while the fish was still in the water.
    bool m_turnedBackAhead = false;
    float m_crabDisengageTimer = 0.0f;
    bool m_crabDirection = true;
    Vec2 m_crabAnchor{0.0f};
    float m_prevHopFacing = 0.0f;
    Vec2 m_prevMoveTarget{0.0f};
    Vec2 m_crabNormal{0.0f};
    Vec2 m_pushTarget{0.0f};
    int m_terrainLayerMask = 0;
    int m_chaseLayerMask = 0;
    std::array<Ref<Collider2D>, 4> m_colliderBuffer;
    std::array<RaycastHit2D, 4> m_rayBuffer;
    Ref<Fish> m_chaseTarget;
    int m_foodLayerMask = 0;
    IFishFood* m_foodTarget = nullptr;
    Ref<Object> m_foodOwner;  ///< What the food is on, so that food that has gone is noticed.
};
