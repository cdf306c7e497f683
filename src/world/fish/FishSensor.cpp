/*
 * Moves a fish's sensor body to where the fish's movement wants it and reports what it touches on
 * the way. SetPosition records the target; a contact starts the bump timer, and while that runs
 * SetPosition leaves the body alone and the fixed update pulls it towards the target instead. The
 * timers count down only in the fixed update, so the pushed and suppressed states depend on it
 * running. SetPhysical turns the same body into a falling one that starts with the fish's velocity
 * and facing.
 */
#include "world/fish/FishSensor.h"

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsInt.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fish/FishPartFactory.h"

REGISTER_TYPE(FishSensor);

void FishSensor::Describe(Fields& fields) { EntityBase::Describe(fields); }

void FishSensor::OnAllocate() {
    m_body = GetComponent<Rigidbody2D>();
    m_collider2D = GetComponent<CircleCollider2D>();
}

void FishSensor::Init(Ref<Collider2D> ownCollider, float radius, Fish::MovementAquarium* parentState) {
    // A plain pointer that the sensor does not own: the movement has to stay alive for as long as
    // contacts can arrive.
    m_parentState = parentState;
    // The size given here has no effect, because a sensor that is not physical returns before its
    // radius is set. The real radius follows below.
    SetPhysical(false, 1.0f, true);
    m_bumpTimer = 0.0f;
    m_suppressTimer = 0.0f;
    m_heldTime = 0.0f;
    m_defaultRadius = radius;
    SetRadius(radius);
    m_myCollider = ownCollider;
}

// The size applies only when turning physical. Turning back leaves the radius as it was, and
// SetRadiusDefault restores it.
void FishSensor::SetPhysical(bool physical, float size, bool allowRotate) {
    if (!m_body) return;
    m_body->SetFreezeRotation(!allowRotate);
    m_body->SetGravityScale(physical ? 1.0f : 0.0f);
    if (m_collider2D) {
        const Ref<::FishPartFactory> factory = ::FishPartFactory::Active();
        if (factory) m_collider2D->SetSharedMaterial(factory->GetSensorMaterial(physical));
    }
    m_suppressTimer = 0.0f;
    // Without its movement there is no velocity or facing to fall with, so it stays a sensor.
    if (!physical || !m_parentState) return;
    SetRadius(size);
    m_body->SetAngularVelocity(0.0f);
    m_body->SetVelocity(m_parentState->Velocity());
    m_body->SetRotation(m_parentState->Facing());
}

void FishSensor::SetPosition(Vec2 position, bool forceMove) {
    // Stored even when the move is refused below, so that the pull aims at the newest place.
    m_targetPos = position;
    if (m_body) m_body->SetVelocity(Vec2(0.0f));
    if (forceMove) {
        Owner()->SetPosition({position, 0.0f});
        m_bumpTimer = 0.0f;
        m_heldTime = 0.0f;
        return;
    }
    // A sensor touched 0.1 s after its last move stays where the contact holds it; once 0.25 s
    // have passed it is moved despite the contact, and both timers start afresh.
    if (IsPushed() && m_heldTime < HOLD_LIMIT) return;
    if (m_body) m_body->MovePosition(position);
    m_bumpTimer = 0.0f;
    m_heldTime = 0.0f;
}

void FishSensor::SuppressSensor(float time) {
    m_suppressTimer = time;
    // Without this an old contact could outlive the suppression: with 0.1 s of bump left and 0.05
    // s of suppression, the sensor would count as pushed again half way through.
    m_bumpTimer = 0.0f;
}

void FishSensor::Push(Vec2 force) {
    if (m_body) m_body->AddForce(force);
}

void FishSensor::SetRadius(float radius) {
    if (m_collider2D) m_collider2D->SetRadius(radius);
}

void FishSensor::SetActive(bool active) { Owner()->SetActive(active); }

void FishSensor::SetCollisionToTerrainAndSensors() { Owner()->SetLayer(Layers::ToInt(Layers::LayerIds::Sensor)); }

void FishSensor::SetCollisionToTerrainOnly() { Owner()->SetLayer(Layers::ToInt(Layers::LayerIds::SensorTerrain)); }

float FishSensor::Rotation() const { return m_body ? m_body->Rotation() : 0.0f; }
Vec2 FishSensor::BodyVelocity() const { return m_body ? m_body->Velocity() : Vec2(0.0f); }
Vec2 FishSensor::GetOffset() const { return Owner()->Position2D() - m_targetPos; }

void FishSensor::FixedUpdate() { UpdateEntityFixed(); }

void FishSensor::UpdateEntityFixed() {
    const float step = Time::FixedDelta();
    // The timers may run below zero; the tests only ask whether they are above it.
    m_bumpTimer -= step;
    m_suppressTimer -= step;
    m_heldTime += step;
    // The pull grows with the distance: half a unit off its place gives a force of 0.5.
    if (m_suppressTimer <= 0.0f && m_bumpTimer > 0.0f && m_body) m_body->AddForce(m_targetPos - m_body->Position());
}

float FishSensor::RightingTorque(float rotation, float angle, float force) {
    const float diff = ExtensionsFloat::DegreesShortestArcTo(rotation, angle);
    if (std::abs(diff) < 8.0f) return 0.0f;
    // A quarter turn away, t is 0.5 and the exponential 0.03125, so about 97 % of the force
    // remains; at 180 degrees nothing does.
    const float t = std::abs(diff) * ONE_OVER_ONE_EIGHTY;
    // An exponential ease-in from the full force at t = 0 to nothing at t = 1.
    return -Math::Sign(diff) * (force - force * std::exp2(10.0f * (t - 1.0f)));
}

void FishSensor::ApplyRightingForce(float angle, float force) {
    if (!m_body) return;
    const float diff = ExtensionsFloat::DegreesShortestArcTo(m_body->Rotation(), angle);
    if (std::abs(diff) < 8.0f) {
        // The torque is zero within 8 degrees, so a body balanced there would stay. The rare nudge
        // tips it out; the limit has to match the one in RightingTorque.
        if (ExtensionsInt::PercentChance(1)) m_body->AddTorque(static_cast<float>(ExtensionsInt::RandomSign(10)));
        return;
    }
    m_body->AddTorque(RightingTorque(m_body->Rotation(), angle, force));
}

void FishSensor::OnContact(const Collision2D& collision) {
    if (m_suppressTimer > 0.0f || !collision.collider) return;
    if (m_myCollider && collision.collider.Get() == m_myCollider.Get()) return;
    // Restarted only once it has run out, so a lasting contact renews the push at intervals and
    // does not extend it at each report.
    if (m_bumpTimer <= 0.0f) m_bumpTimer = BUMP_TIME;
    if (!m_parentState) return;
    SceneObject* other = collision.collider->Owner();
    if (other->Layer() == Layers::ToInt(Layers::LayerIds::Terrain)) {
        contacts[0] = collision;
        m_parentState->OnSenseTerrain(collision.point, collision.normal);
        return;
    }
    // The touched collider may sit on a child object of the fish, so the search goes up through
    // the parents.
    const Ref<Fish> fish = other->GetComponentInParent<Fish>();
    if (!EntityExtensions::NotNullOrDespawned(fish)) return;
    if (m_parentState->State() != Fish::MovementAquarium::StateType::CHASE) return;
    // The caught fish is told before the chaser, and neither is told when the touched fish has no
    // aquarium movement.
    if (Fish::MovementAquarium* theirs = fish->GetAquariumMovement()) {
        theirs->OnChaseCaught(*fish);
        m_parentState->OnChaseCaughtTarget(*fish);
    }
}
