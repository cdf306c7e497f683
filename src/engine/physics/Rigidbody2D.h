#pragma once

#include <optional>

#include "engine/scene/Component.h"

enum class RigidbodyType2D {
    DYNAMIC,    ///< Moved by gravity, forces and collisions.
    KINEMATIC,  ///< Moved only by its own velocity, and pushed by nothing.
    STATIC,
};

enum class ForceMode2D { FORCE, IMPULSE };

/// Gathers the colliders on and below its object into one body, and moves that object in x, y and about z. Moving the
/// object by its transform teleports the body. Deactivating it brings it to rest. Angles are in degrees.
class Rigidbody2D : public Component {
public:
    void Describe(Fields& fields) override;

    RigidbodyType2D BodyType() const { return m_bodyType; }
    /// The velocity is kept.
    void SetBodyType(RigidbodyType2D type) { m_bodyType = type; }
    bool IsKinematic() const { return m_bodyType == RigidbodyType2D::KINEMATIC; }
    void SetKinematic(bool kinematic) {
        m_bodyType = kinematic ? RigidbodyType2D::KINEMATIC : RigidbodyType2D::DYNAMIC;
    }
    /// An unsimulated body stays where it is, and its colliders meet nothing and show in no query.
    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool simulated) { m_simulated = simulated; }

    float Mass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass; }
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale) { m_gravityScale = scale; }
    /// About the part of the speed that is lost in a second.
    float LinearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag) { m_linearDrag = drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag; }
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze) { m_freezeRotation = freeze; }

    Vec2 Position() const { return Owner()->Position2D(); }
    void SetPosition(Vec2 position) { Owner()->SetPosition2D(position); }
    /// Counts whole turns, so it can leave 0..360.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Travels there during the next step, pushing and stopped by what is in the way. The velocity is left as it was.
    void MovePosition(Vec2 position) { m_movePosition = position; }

    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    float AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(float degreesPerSecond) { m_angularVelocity = degreesPerSecond; }

    // Only a dynamic body feels these. Forces add up and act during the next step; an impulse acts at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::FORCE);
    void AddTorque(float torque);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class SolidWorld;

    /// Forgets what was asked of the next step.
    void ClearRequests();

    RigidbodyType2D m_bodyType = RigidbodyType2D::DYNAMIC;
    bool m_simulated = true;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    bool m_continuous = false;  ///< Keeps a fast body from passing through other moving ones. Walls always stop it.

    float m_rotation = 0.0f;  ///< As last set; it tells which turn the transform's angle is in.
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;
    Vec2 m_force;
    float m_torque = 0.0f;
    std::optional<Vec2> m_movePosition;
};
