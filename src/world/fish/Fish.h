#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/physics/ContactListener.h"
#include "engine/tween/Easing.h"
#include "foundation/motion/MathUtils.h"
#include "level/EntityTemplated.h"
#include "world/faces/CharacterDisposition.h"
#include "world/faces/IFaced.h"
#include "world/fish/FishInterfaces.h"
#include "world/fish/FishTemplate.h"
#include "world/fish/FishTrail.h"

class AudioSource;
class CharacterFaceBase;
class CircleCollider2D;
class Collider2D;
class EntityParticle;
class FishNewBadge;
struct MissionInstance;
class FishTrailTemplate;
class FluidInkBrush;
class FluidVelocityBrush;
class IFishFood;
class Limb;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class AquariumMovementPropsAsset;
struct AquariumMovementProps;
enum class AquariumEventType;

/// Every fish on screen: the player's fish in a run and in the prize level, and each fish in the home aquarium. The
/// species comes from its `FishTemplate`; how it moves is handed to one of five movement objects, one per
/// `MovementType`, which live as long as the pooled instance and are switched with `SetMovementType`.
///
/// Angles: the facing is the body's rotation about z in degrees, 0 pointing up the screen; the heading is facing + 90,
/// in the usual mathematical sense. Speeds are world units per second. A frame time of 0 skips the whole update.
class Fish : public EntityTemplated<FishTemplate>,
             public ContactListener,
             public IAquariumTappable,
             public IFaced,
             public CameraTrackableAt {
public:
    enum class MovementType { IN_GAME = 0, AQUARIUM = 1, PRIZE = 2, WORMHOLE_EXIT = 3, CONTROLLED = 4, TOTAL = 5 };
    /// What a scripted move does on arrival.
    enum class ReachTargetAction { HOLD = 0, TO_AQUARIUM = 1 };

    class MovementBase;
    class MovementPlaying;
    class MovementAquarium;
    class MovementControlled;
    class MovementPrize;
    class MovementWormholeExit;
    struct FishInkEffects;

    /// The margin between a steered fish and the side of the play column.
    static constexpr float SCREEN_COLLISION_RADIUS = 0.44f;
    /// Seconds of the glow that the selection effect starts.
    static constexpr float GLOW_TIME_MAX = 2.0f;

    Fish();
    ~Fish() override;
    void Describe(Fields& fields) override;

    // The pool's hooks.
    void OnAllocate() override;
    bool InitTemplate() override;
    void UpdateEntity() override;
    void UpdateEntityLate() override;
    void UpdateEntityFixed() override {}
    void OnDespawn() override;
    void SetVelocity(Vec3 velocity) override;
    void SetVelocity(Vec2 velocity) { SetVelocity(Vec3(velocity, 0.0f)); }

    // Movement.
    /// Reconfigures colliders and body; an out-of-range type is clamped. Without `showEffects` the new movement keeps
    /// the ink flag it had when it was last used.
    void SetMovementType(MovementType type, std::optional<bool> showEffects = {});
    bool IsMovementTypeInGame() const;
    bool IsMovementTypePrize() const;
    bool IsMovementTypeWormhole() const;
    /// The current movement when it is of that kind, else null.
    MovementAquarium* GetAquariumMovement() const;
    MovementWormholeExit* GetWormholeMovement() const;
    MovementBase* CurrentMovement() const { return m_movement; }

    using ReachCallback = std::function<void(Fish&)>;
    void SetMoveTarget(Vec2 point, MovementType type, ReachTargetAction action = ReachTargetAction::HOLD,
                       ReachCallback onReach = {});
    /// `inkStrength` is accepted for the callers' sake and not used.
    void SetMoveTargetCurve(const MathUtils::CatmullRomCurve2D& curve, float time, ReachTargetAction action,
                            ReachCallback onReach = {}, float inkStrength = 0.0f);
    void ClearMoveTarget(MovementType type);
    std::optional<Vec2> MoveTarget() const { return m_moveTarget; }
    void SetMoveTargetPoint(std::optional<Vec2> target) { m_moveTarget = target; }

    void SetPosition(Vec2 position);
    /// Restarts the current movement's path at the fish's position.
    void InitPos();
    void SetFacing(float degrees);
    float Facing() const { return m_facing; }
    /// One step only: a value <= -180 gains 360, one >= 180 loses 360.
    static float WrapRotation(float degrees);

    // Scale and glow.
    void SetScaleMultiplier(float scale);
    float ScaleMultiplier() const { return m_scaleMult; }
    void TweenScale(float scale, float time, EaseType ease);
    void SetScaleMultiplierAquarium();
    float SquashFactor() const { return m_squashFactor; }
    /// Seconds left of the current glow, and its whole length.
    float GlowTimer() const { return m_glowTimer; }
    float GlowTime() const { return m_glowTime; }
    /// Glows for 0.5 s, or 0.5 + 1.5 × min(value, 1) s for a value of 0 or more.
    void DoGlow(float value);

    // Sessions, badges and selection.
    void InitSessionGame();
    void InitSessionPrize();
    /// The mission's badge over the fish; a null mission removes it.
    void SetMissionBadge(const MissionInstance* mission, bool doAttract);
    bool HasMissionBadge() const;
    Ref<SceneObject> MissionBadge() const { return m_newBadge; }
    void SetSelected();
    void DestroyNewBadge();

    // Trails.
    void ThrowTrails();
    void ClearTrails();
    void ReturnTrails();
    void InitTemplateTrail(Ref<FishTrail> trail, const FishTrail::FishTrailProps& props);

    void SetActive(bool active);
    void ResetVelocity();
    void SetFluidEffects(bool on);

    // The face.
    void SetLookTarget(Ref<SceneObject> target, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> expression = {}) override;
    void SetLookTarget(Vec2 target, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> expression = {}) override;
    /// The heading the body points along: the scaler's z rotation in 0..360, plus 90.
    float GetFacing() override;
    Vec2 GetPosition() override { return Position(); }
    Ref<SceneObject> GetGameObj() override { return Owner(); }
    /// The current movement's path position, without the wiggle.
    Vec2 GetCenteredPos() const;
    using EntityBase::Life;
    using EntityBase::Position;

    // Contacts, death and effects.
    void OnTriggerEnter(Ref<Collider2D> other) override;
    void ResolvePrizeMachineCollision(Ref<Collider2D> other);
    void OnHitHazard();
    void Die();
    void DoDeathEffects();
    void DoLevelUp();
    void OnTryConsumeFood(IFishFood* food);
    void Bump(Vec3 normal, float bumpMag);
    void BumpWall(Vec2 normal, Vec2 relativeVel);
    void DoExplosion(const std::string& particleName, bool eventVolcano);
    void DoSelectionEffects(bool inFishSelect, bool silent);
    void OnAquariumEvent(AquariumEventType ev, Vec2 tapPos);
    void DoAquariumMovementPause(float time);
    Gradient GetPrizeMachineGradient() const;

    // Applies the current movement's ink effects to the brushes.
    void UpdateEffects();

    /// The owned item that this fish stands for, or null.
    const OwnedItemPtr& GetItem() const { return m_item; }
    void SetItem(OwnedItemPtr item) { m_item = std::move(item); }

    Ref<Rigidbody2D> RigidBody() const { return m_rigidBody; }
    Ref<SpriteRenderer> BodyGlow() const { return m_bodyGlow; }
    Ref<SpriteRenderer> Body() const { return m_body; }
    Ref<SceneObject> Scaler() const { return m_scaler; }
    Ref<AudioSource> MovementLoop() const { return m_movementLoop; }
    Ref<CircleCollider2D> PachinkoCollider() const { return m_pachinkoCollider; }
    Ref<FluidInkBrush> InkBrush() const { return m_inkBrush; }
    Ref<FluidVelocityBrush> VelocityBrush() const { return m_velocityBrush; }
    Ref<CharacterFaceBase> Face() const { return m_face; }
    bool TransitioningToGame() const { return m_transitioningToGame; }
    void SetTransitioningToGame(bool on) { m_transitioningToGame = on; }
    float VelocityMagnitude() const { return m_velocityMagnitude; }
    const std::vector<Ref<FishTrail>>& Trails() const { return m_trails; }
    Ref<EntityParticle> PersistentParticle() const { return m_persistentParticle; }

protected:
    /// The camera follows the path, not the wiggle.
    Vec2 CameraPosition() const override { return GetCenteredPos(); }
    LifeId CameraLife() const override { return EntityBase::Life(); }

private:
    friend class MovementBase;
    friend class MovementControlled;
    friend class MovementWormholeExit;

    void InitTrails(const std::vector<Ref<FishTrailTemplate>>& trails);
    void InitLimbs();
    void InitGlowColours();
    void EnableTrailParticle(bool on);
    void UpdateGlow();
    void UpdateSquash();
    float TargetSquash() const;
    void ApplyScale();

    // Parts wired in the fish's object template.
    Ref<SceneObject> m_scaler;
    Ref<Rigidbody2D> m_rigidBody;
    float m_baseSpeed = 6.0f;
    Ref<FluidInkBrush> m_inkBrush;
    Ref<FluidVelocityBrush> m_velocityBrush;
    std::vector<Ref<FishTrail>> m_trails;
    Ref<SpriteRenderer> m_body, m_bodyGlow;
    Ref<PolygonCollider2D> m_deathCollider;
    Ref<PolygonCollider2D> m_pickupCollider;
    Ref<CircleCollider2D> m_pachinkoCollider;
    Ref<CharacterFaceBase> m_face;
    Ref<AquariumMovementPropsAsset> m_defaultMovementProps;
    Ref<AudioSource> m_movementLoop;
    std::vector<Ref<Limb>> m_limbsAdded;

    MovementBase* m_movement = nullptr;
    float m_squashFactor = 1.0f;
    bool m_transitioningToGame = false;
    Color m_minGlow, m_maxGlow;
    std::array<std::unique_ptr<MovementBase>, 5> m_movementTypes;
    float m_scaleMult = 1.0f;
    OwnedItemPtr m_item;
    float m_velocityMagnitude = 0.0f;
    Ref<EntityParticle> m_trailParticle;
    Ref<EntityParticle> m_persistentParticle;
    float m_glowTimer = 0.0f, m_glowTime = 0.0f;
    std::optional<Vec2> m_moveTarget;
    MathUtils::CatmullRomCurve2D m_moveTargetCurve{32};
    bool m_hasMoveCurve = false;
    ReachTargetAction m_reachTargetAction = ReachTargetAction::HOLD;
    float m_moveCurveTime = 0.0f;
    ReachCallback m_onReachMoveTarget;
    float m_facing = 0.0f;
    Ref<SceneObject> m_newBadge;
};
