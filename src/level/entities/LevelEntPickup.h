#pragma once

#include <optional>
#include <vector>

#include "level/EntityTemplated.h"
#include "level/generator/TemplatePickup.h"
#include "world/fish/FishInterfaces.h"

class CircleCollider2D;
class EntityParticle;
class FishTrail;
class FluidInkBrush;
class FluidVelocityBrush;
class HazardSensor;
class LineRenderer;
class SpriteRenderer;

/// Everything that can be collected: stars, shells, gems, event tokens, powerups, zone photos and the mission pickups.
/// The fish collects one by touching it; `Collect` plays its feedback and reports what it was worth to the current
/// game state. The mission kinds move and collect by rules of their own (LevelEntPickupMission.cpp).
class LevelEntPickup : public EntityTemplated<TemplatePickup>, public IAquariumTappable {
public:
    using PickupType = TemplatePickup::PickupType;
    enum class HomingType { NONE = 0, SLOW = 1, SUPER_SLOW = 2, FAST = 3 };
    enum class ModificationType { NONE = 0, MULTIPLIER = 1, FRENZY = 2 };
    enum class SpecialStateType { NORMAL = 0, CHAIN_OUT_OF_SEQUENCE = 1, GHOSTED = 2 };

    static constexpr float CHAIN_SMALL_SIZE = 0.2f;
    static constexpr float CLUSTER_GROW_SECONDS = 2.5f;
    static constexpr const char* DOUBLE = "2x";
    static constexpr float ATTRACT_DISTANCE = 5;
    static constexpr float ATTRACT_SPEED_SMALL = 15;
    static constexpr float ATTRACT_SPEED_BIG = 10;
    static constexpr float STARLING_ESCAPE_SPEED = 10;
    static constexpr float STARLING_WANDER_X_MAX = 2;
    static constexpr float STARLING_WANDER_Y_MAX = 1.8f;
    static constexpr const char* TEMPLATE_CLUSTER_SHARD = "missionClusterShard";

    void Describe(Fields& fields) override;

    void OnAllocate() override;
    void OnDespawn() override;
    void UpdateEntity() override;
    void UpdateEntityFixed() override;
    void SetVelocity(Vec3 velocity) override;
    void OnLevelCulled() override;

    /// Takes it: plays its feedback, reports its worth to the current game state and despawns it. Nothing when it is
    /// no longer spawned, so two contacts in one frame take it once.
    void Collect();
    /// Turns a fresh spawn into one that falls through the home tank.
    void InitAsAquariumPickup(float velocityX, float velocityY);
    /// Doubles a star, shell or token.
    void SetMultiplied();
    void SetHoming(HomingType homing) { m_homingType = homing; }
    void SetSequenceNum(int number);
    int GetSequenceNum() const { return m_sequenceNumber; }
    Ref<LevelEntPickup> ParentPickup() const { return m_parentPickup; }
    ModificationType Modification() const { return m_modification; }
    PickupType Type() const { return m_template->Type(); }
    bool IsAquariumPickup() const { return m_isAquariumPickup; }
    /// Settled on the tank's floor, where it waits for a tap.
    bool IsAquariumAtRest() const { return m_isAquariumAtRest; }
    SpecialStateType SpecialState() const { return m_specialState; }
    bool IsGhosted() const { return m_isGhosted; }
    bool IsActivated() const { return m_activated; }
    Ref<CircleCollider2D> Collider() const { return m_collider; }
    Ref<SpriteRenderer> Sprite() const { return m_spriteRenderer; }
    /// Counts its spawns, so that whoever keeps it can tell a later use of the instance from its own.
    int SpawnId() const { return m_spawnId; }

    void SpawnCollectParticle(float scale, std::optional<Color> colour = std::nullopt);
    void SpawnPersistentParticle();
    void SetupSpriteRenderer(bool resetRotation);
    void SetupGlowRenderer(bool resetRotation);
    void SetupVelocityBrush();
    void SetupInkBrush();

    // Chains and clusters.
    void ChainToChildPickup(Ref<LevelEntPickup> pickup);
    void ChainSetActive();
    void ChainSetOutOfSequence();
    void ChainFailed();
    void ChainFailedNode();
    void ChainTerminate();
    void SequenceClusterExplode();
    void ClusterExplode();
    void ToGhost();
    /// The shards in the list that are still there.
    int GetNumChildren() const;
    void NotifyParentChildCollected(Ref<LevelEntPickup> child);

protected:
    bool InitTemplate() override;

private:
    bool IsPowerup() const;
    bool IsMagnetic() const;
    void UpdateInGame();
    void UpdateHoming();
    void UpdateAquarium();
    /// Below the tank's floor a slow fall settles and a faster one bounces back at 80 %.
    void LandOnTankFloor();
    void UpdateMagnet();
    /// Whether it is worth keeping past the bottom of the view this frame.
    bool UpdateChain();
    void UpdateMissionStar();
    void UpdateCluster();
    void UpdateStarling();
    void CollectStar();
    void CollectDoubled(int amount, Color glow);
    void CollectCluster();
    void CollectChain();
    void CollectSequenceShape();
    void Report(int amount);
    void PlayCollectSound(float volume, float pitch) const;
    void SetSpriteColours(Color colour);
    void Popup(const std::string& text, float scale, Color glow);
    Vec2 SensorPosition() const;
    void MoveSensorTo(Vec2 position);

    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<SpriteRenderer> m_glowRenderer;
    Ref<CircleCollider2D> m_collider;
    Ref<FluidInkBrush> m_inkBrush;
    Ref<FluidVelocityBrush> m_velocityBrush;
    Ref<LineRenderer> m_chainLine;
    Ref<HazardSensor> m_hazardSensor;
    float m_sineTimer = 0;
    Vec2 m_wanderTimer{0};
    Vec2 m_wanderSpeed{0};
    float m_jumpTimer = 0;
    ModificationType m_modification = ModificationType::NONE;
    Ref<EntityParticle> m_persistentParticle;
    float m_rotationSpeed = 0;  ///< Degrees a second.
    int m_sequenceNumber = 0;
    bool m_isAquariumPickup = false;
    bool m_isAquariumAtRest = false;
    bool m_activated = false;
    float m_timer = 0;
    float m_generalScale = 0, m_generalRot = 0, m_generalVel = 0;
    Vec2 m_initialVelocity{0};
    HomingType m_homingType = HomingType::NONE;
    Ref<FishTrail> m_trail;
    std::vector<Ref<LevelEntPickup>> m_childrenPickups;
    bool m_isGhosted = false;
    Ref<LevelEntPickup> m_parentPickup;
    Ref<LevelEntPickup> m_childPickup;
    SpecialStateType m_specialState = SpecialStateType::NORMAL;
    int m_spawnId = 0;
};
