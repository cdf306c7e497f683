/*
 * Holds the child at the offset from the parent target that Init measures, letting a spring pull
 * it back there on each late update. Until Init has found both objects, LateUpdate returns early.
 * The velocity carries over from one Step to the next, so the child can swing past its rest point.
 */
#include "world/faces/SpringFollow.h"

#include "engine/core/Log.h"

REGISTER_TYPE(SpringFollow);

void SpringFollow::Describe(Fields& fields) {
    fields("parentTarget", parentTarget);
    fields("child", child);
    fields("stiffness", stiffness);
    fields("damping", damping);
    fields("mass", mass);
    fields("maxDistance", maxDistance);
    fields("snapDistance", snapDistance);
}

void SpringFollow::Init() {
    if (!parentTarget || !child) {
        Log::Error("SpringFollow requires both Parent Target and Child assigned.");
        SetEnabled(false);
        return;
    }
    m_startingChildPos = child->LocalPosition();
    offset = child->LocalPosition() - parentTarget->LocalPosition();
    velocity = Vec3(0.0f);
    isInit = true;
}

void SpringFollow::ResetPos() {
    if (isInit && child) child->SetLocalPosition(m_startingChildPos);
}

void SpringFollow::LateUpdate() {
    if (!isInit || !parentTarget || !child) return;
    Step(std::min(Time::UnscaledDelta(), MAX_STEP));
}

void SpringFollow::Step(float dt) {
    const Vec3 rest = parentTarget->LocalPosition() + offset;
    Vec3 position = child->LocalPosition();
    velocity += ((-damping * velocity) - stiffness * (position - rest)) / mass * dt;
    position += velocity * dt;
    const Vec3 stretch = position - rest;
    const float distance = Math::Length(stretch);
    if (distance > maxDistance) {
        const Vec3 direction = distance > 0.00001f ? stretch / distance : Vec3(0.0f);
        position = rest + direction * maxDistance;
        if (Math::SqrLength(direction) >= std::numeric_limits<float>::min()) {
            velocity -= direction * glm::dot(velocity, direction);
        }
    }
    // Tests the stretch measured before the clamp above. With the defaults, a stretch of 1 is only
    // pulled back to 0.5, while one of 2.5 puts the child at rest with no velocity.
    if (distance > snapDistance) {
        position = rest;
        velocity = Vec3(0.0f);
    }
    child->SetLocalPosition(position);
}
