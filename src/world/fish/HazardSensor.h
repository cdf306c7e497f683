#pragma once

#include <array>

#include "engine/physics/ContactListener.h"
#include "world/entities/EntityBase.h"

class CircleCollider2D;
class Rigidbody2D;

/// A physics probe that a pickup moves about to find where the world lets it go.
class HazardSensor : public EntityBase, public ContactListener {
public:
    void Describe(Fields& fields) override;
    void OnAllocate() override;
    void UpdateEntityFixed() override;
    using EntityBase::Init;

    void Init(float /*radius*/) {}
    void SetPosition(Vec2 position);
    void MoveTo(Vec2 position);
    void Push(Vec2 force);
    void SetRadius(float radius);
    /// A contact less than 0.1 s ago.
    bool IsPushed() const { return m_bumpTimer < 0.1f; }
    float Rotation() const;
    Vec2 BodyVelocity() const;
    Vec2 GetOffset() const;

    void OnCollisionEnter(const Collision2D&) override { m_bumpTimer = 0.0f; }
    void OnCollisionStay(const Collision2D&) override { m_bumpTimer = 0.0f; }

protected:
    void FixedUpdate() override;

private:
    Ref<Rigidbody2D> m_body;
    Ref<CircleCollider2D> m_collider2D;
    Vec2 m_targetPos{0.0f};
    float m_bumpTimer = 0.0f;  ///< Seconds since the last contact.
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    std::array<Collision2D, 5> contacts{};
};
