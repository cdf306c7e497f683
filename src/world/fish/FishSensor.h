#pragma once

#include <array>

#include "engine/physics/ContactListener.h"
#include "world/entities/EntityBase.h"
#include "world/fish/Fish.h"

class CircleCollider2D;
class Collider2D;
class Rigidbody2D;

/// A small round body that a fish swimming at home sends ahead of itself. It bumps into the terrain and other fishes'
/// sensors, tells the fish's movement what it touched, and springs back to where the movement wants it. Knocked into
/// free fall it becomes a real falling body, and the fish follows it.
class FishSensor : public EntityBase, public ContactListener {
public:
    static constexpr float ONE_OVER_ONE_EIGHTY = 0.0055555557f;
    static constexpr float BUMP_TIME = 0.1f;  ///< Seconds a contact counts as a push.
    /// Seconds a sensor may be held off its place. Two sensors that meet head on, or one against a wall, keep touching,
    /// and the pull alone barely moves them: past this they let go and follow their fish again, before the fish has
    /// swum past its own sensor and turned back after it.
    static constexpr float HOLD_LIMIT = 0.2f;

    void Describe(Fields& fields) override;
    void OnAllocate() override;
    void UpdateEntityFixed() override;
    using EntityBase::Init;

    void Init(Ref<Collider2D> ownCollider, float radius, Fish::MovementAquarium* parentState);
    void SetPhysical(bool physical, float size, bool allowRotate);
    void SetPosition(Vec2 position, bool forceMove);
    bool IsPushed() const { return m_suppressTimer <= 0.0f && m_bumpTimer > 0.0f; }
    bool IsSuppressed() const { return m_suppressTimer > 0.0f; }
    void SuppressSensor(float time);
    void Push(Vec2 force);
    void CrabPush(Vec2 force) { Push(force); }
    void SetRadius(float radius);
    void SetRadiusDefault() { SetRadius(m_defaultRadius); }
    void SetActive(bool active);
    void SetCollisionToTerrainAndSensors();
    void SetCollisionToTerrainOnly();
    /// Degrees.
    float Rotation() const;
    Vec2 BodyVelocity() const;
    Vec2 GetOffset() const;
    /// A torque that turns the body away from `angle` (degrees), fading as it nears the opposite side.
    void ApplyRightingForce(float angle, float force);
    /// The torque for a rotation, without the rare nudge near `angle`: exposed for its tests.
    static float RightingTorque(float rotation, float angle, float force);

    void OnCollisionEnter(const Collision2D& collision) override { OnContact(collision); }
    void OnCollisionStay(const Collision2D& collision) override { OnContact(collision); }

    Ref<Rigidbody2D> Body() const { return m_body; }
    float BumpTimer() const { return m_bumpTimer; }

protected:
    void FixedUpdate() override;

private:
    void OnContact(const Collision2D& collision);

    Ref<Rigidbody2D> m_body;
    Ref<CircleCollider2D> m_collider2D;
    Ref<Collider2D> m_myCollider;
    Fish::MovementAquarium* m_parentState = nullptr;
    Vec2 m_targetPos{0.0f};
    float m_bumpTimer = 0.0f;
    float m_suppressTimer = 0.0f;
    float m_heldTime = 0.0f;  ///< Seconds since the sensor last went where it was sent.
    float m_defaultRadius = 0.5f;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    std::array<Collision2D, 5> contacts{};
};
