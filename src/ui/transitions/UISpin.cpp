/*
 * Rotates its object about Z in step with the entry's progress.
 */
#include "ui/transitions/UISpin.h"

#include "engine/scene/SceneObject.h"

REGISTER_TYPE(UISpin);

void UISpinEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("spinSpeed", spinSpeed);
}

void UISpin::OnObjectCreated() { m_startRotation = Owner()->Rotation(); }

void UISpin::ApplyTransition(float progress) {
    // Progress arrives unclamped here, hence the clamp. A spinSpeed of 270 gives -90, so halfway
    // the angle is -45.
    const float angle = Math::Clamp01(progress) * Math::DeltaAngle(0, Current().spinSpeed);
    Owner()->SetRotation(Math::RotationZ(angle) * m_startRotation);
}
