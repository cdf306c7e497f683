#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "foundation/state/StateTimed.h"
#include "world/fish/Fish.h"
#include "world/fish/WormholeSpiral.h"

struct RaycastHit2D;

/// What a fish paints into the water this frame: strengths of 0 to 255 and factors on the brushes' sizes.
struct Fish::FishInkEffects {
    FishInkEffects() = default;
    FishInkEffects(int ink, float inkFactor, int vel, float velFactor)
        : inkStrength(ink), velStrength(vel), inkScale(inkFactor), velScale(velFactor) {}

    int inkStrength = 0;
    int velStrength = 0;
    float inkScale = 0.0f;
    float velScale = 0.0f;
};

/// One way of moving a fish. The fish owns one of each kind for its whole pooled life and switches between them; every
/// switch hands over the path position and the swim sound's intensity, so both carry on.
class Fish::MovementBase {
    friend class Fish;

public:
    explicit MovementBase(Fish& fish) : m_fish(fish) {}
    virtual ~MovementBase() = default;

    virtual void UpdateMovement();
    virtual void UpdateInput() {}
    virtual void StopMovement() {}
    virtual void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity);
    /// The looping swim sound; modes raise the intensity before calling this.
    virtual void UpdateSound();
    /// The maxima of the template.
    virtual FishInkEffects UpdateEffects();
    virtual void ResetVelocity() {}

    /// The path restarts at the fish's position, and the wiggle at phase 0.
    void ResetBehaviour();
    /// Advances the wiggle by a frame: intensity × a sine skewed by `skew`, which lies strictly between -1 and 1.
    Vec3 GetBehaviourOffset(float speed, Vec2 intensity, float skew);
    /// Switching on installs the fish's ink colours in the water.
    void SetFluidEffects(bool on);

    Vec3 CenteredPos() const { return m_centeredPos; }
    Vec2 CombinedVelocity() const { return m_combinedVelocity; }
    Vec2 PreviousCombinedVelocity() const { return m_previousCombinedVelocity; }
    Vec2 PreviousVelocity() const { return m_previousVelocity; }
    bool ShowEffects() const { return m_showEffects; }
    float SoundIntensity() const { return m_soundIntensity; }
    float BehaviourPhase() const { return m_behaviourProg; }

protected:
    /// The previous velocities take this frame's start values.
    void KeepPreviousVelocities();
    /// Raises the intensity halfway toward `target`, never lowering it.
    void RaiseSoundIntensity(float target);
    /// Adds the wiggle turned along the entity velocity, moves the transform and measures the combined velocity.
    void ApplyWiggleAlongVelocity();

    Fish& m_fish;
    float m_behaviourProg = 0.0f;
    Vec3 m_centeredPos{0.0f};
    Vec2 m_combinedVelocity{0.0f};
    Vec2 m_previousCombinedVelocity{0.0f};
    Vec2 m_previousVelocity{0.0f};
    Ref<FishTemplate> m_template;
    bool m_showEffects = false;
    float m_soundIntensity = 0.0f;
};

/// The player's fish in a run. Horizontal finger travel becomes fuel that burns off over a few frames into sideways
/// speed: a flick gives a dart, a long drag a glide, at most 45 units per second. The fish rises with the level, keeps
/// inside the play column and leans toward where it actually moves.
class Fish::MovementPlaying : public Fish::MovementBase {
public:
    /// Touches and pointers in the outer 2 % of the screen's width are ignored.
    static constexpr float DEAD_ZONE_WIDTH = 0.02f;

    explicit MovementPlaying(Fish& fish) : MovementBase(fish) {}

    void UpdateMovement() override;
    void UpdateInput() override;
    void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) override;
    void UpdateSound() override;
    FishInkEffects UpdateEffects() override;
    /// The next input pass re-anchors the pointer and reads nothing, so a finger already down causes no jump.
    void ResetVelocity() override;

    static bool InDeadZone(Vec2 pos);
    float Fuel() const { return m_velocityFuel; }
    float InputVelocity() const { return m_inputVelocity; }

private:
    void UpdateInputBuffer();
    void UpdateVelocity(float input, float dt);
    void MoveWithinTheColumn(float dt);
    void UpdatePosition();
    void UpdateRotation();

    /// The longest stretch of time that the fuel burns in one go, seconds. Burning a thirtieth of a second or more at
    /// once would take more fuel than there is and send the fish back the other way, so a slow frame burns in steps.
    static constexpr float BURN_STEP = 1.0f / 60;

    float m_activeDrag = 0.75f;
    float m_passiveDrag = 0.85f;
    float m_inputMultiplier = 1.2f;
    float m_burnRate = 30.0f;
    float m_maxBurnAmount = 0.15f;
    float m_xVelocityMultiplier = 10.0f;
    float m_inputVelocity = 0.0f;
    Vec2 m_lastMousePos{0.0f}, m_currentMousePos{0.0f};
    float m_velocityFuel = 0.0f;
    bool m_resetVelocity = false;
    float m_spinDir = 1.0f;
};

/// A fish swimming scripted moves: to a point, or along a curve in a given time, then the caller's callback and,
/// with `TO_AQUARIUM`, back to its own behaviour. Without a target it drifts to a stop and sways.
class Fish::MovementControlled : public Fish::MovementBase {
public:
    using ReachTargetAction = Fish::ReachTargetAction;
    static constexpr float SWIM_SPEED_TARGETTED = 15.0f;

    explicit MovementControlled(Fish& fish) : MovementBase(fish) {}

    void UpdateMovement() override;
    void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) override;
    void UpdateSound() override;
    FishInkEffects UpdateEffects() override;

    float Heading() const { return m_facing; }

private:
    bool SwimTowards(Vec2 target, float speed);
    void ReachTarget();
    void UpdateRotation(float speed);

    float m_facing = 0.0f;         ///< The heading it steers along, degrees.
    float m_curveProgress = 0.0f;  ///< Seconds travelled on the curve.
    float m_floatSpeed = 0.0f;     ///< How strongly an idle fish sways.
};

/// The fish as a free physics body in the prize level, bouncing off walls and bumpers, its speed held near 8.
class Fish::MovementPrize : public Fish::MovementBase {
public:
    explicit MovementPrize(Fish& fish) : MovementBase(fish) {}

    void UpdateMovement() override;
    void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) override;
    FishInkEffects UpdateEffects() override;
};

/// The fish spiralling into a wormhole at its move target while it shrinks. The caller ends the mode.
class Fish::MovementWormholeExit : public Fish::MovementBase {
public:
    explicit MovementWormholeExit(Fish& fish) : MovementBase(fish) {}

    void UpdateMovement() override;
    void StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) override;
    void SetInwardSpeed(float inward) { m_spiral.SetInwardSpeed(inward); }
    const WormholeSpiral& Spiral() const { return m_spiral; }

private:
    void ReachTarget();

    WormholeSpiral m_spiral;
};
