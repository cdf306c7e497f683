/*
 * Drives a physics body and times how long ago it last touched something. Contacts set the timer
 * to zero and each fixed step adds to it: with steps of 0.02 s, four steps without contact give
 * 0.08, which still counts as pushed.
 */
#include "world/fish/HazardSensor.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

REGISTER_TYPE(HazardSensor);

void HazardSensor::Describe(Fields& fields) { EntityBase::Describe(fields); }

void HazardSensor::OnAllocate() {
    m_body = GetComponent<Rigidbody2D>();
    m_collider2D = GetComponent<CircleCollider2D>();
}

void HazardSensor::UpdateEntityFixed() { m_bumpTimer += Time::FixedDelta(); }

void HazardSensor::FixedUpdate() { UpdateEntityFixed(); }

// Places the probe at once and makes this the point GetOffset measures from; MoveTo and Push leave
// that point alone. Clearing the velocity stops earlier motion from carrying on.
void HazardSensor::SetPosition(Vec2 position) {
    m_targetPos = position;
    if (m_body) m_body->SetVelocity(Vec2(0.0f));
    Owner()->SetPosition({position, 0.0f});
}

void HazardSensor::MoveTo(Vec2 position) {
    if (m_body) m_body->MovePosition(position);
}

void HazardSensor::Push(Vec2 force) {
    if (m_body) m_body->AddForce(force);
}

void HazardSensor::SetRadius(float radius) {
    if (m_collider2D) m_collider2D->SetRadius(radius);
}

float HazardSensor::Rotation() const { return m_body ? m_body->Rotation() : 0.0f; }
Vec2 HazardSensor::BodyVelocity() const { return m_body ? m_body->Velocity() : Vec2(0.0f); }
Vec2 HazardSensor::GetOffset() const { return Owner()->Position2D() - m_targetPos; }
