/*
 * Turns and stretches its object towards a target on every update, keeping the other two scales as
 * they are.
 */
#include "ui/layout/UISelectingLine.h"

REGISTER_TYPE(UISelectingLine);

void UISelectingLine::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_target", m_target);
}

void UISelectingLine::SetTarget(Ref<SceneObject> target) {
    if (!target) return Hide();
    m_target = target;
    // Placed before it is shown, so the line doesn't appear at its old angle and length.
    Update();
    Show();
}

void UISelectingLine::Update() {
    if (!m_target) return;
    const Vec2 reach = m_target->Position2D() - Owner()->Position2D();
    const Vec3 scale = Owner()->LocalScale();
    Owner()->SetLocalRotation(Math::RotationZ(std::atan2(reach.y, reach.x) * Math::RAD_TO_DEG));
    // Stops half a unit short: a target 3 units away gives a length of 2.5.
    Owner()->SetLocalScale({Math::Length(reach) - 0.5f, scale.y, scale.z});
}
