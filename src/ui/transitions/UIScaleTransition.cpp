/*
 * Scales its object from a remembered or authored start to the scale of the running entry.
 */
#include "ui/transitions/UIScaleTransition.h"

#include "engine/scene/SceneObject.h"

REGISTER_TYPE(UIScaleTransition);

void UIScaleEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("scale", scale);
    fields("useImplicitStartScale", useImplicitStartScale);
    fields("imlplicitStartScale", imlplicitStartScale);
}

// Gives the first entry a start to blend from. Later ones use what ApplyTransition last stored,
// unless they bring their own.
void UIScaleTransition::OnObjectCreated() { m_currentScale = Owner()->LocalScale(); }

void UIScaleTransition::StartTransition() {
    m_startScale = Current().useImplicitStartScale ? Current().imlplicitStartScale : m_currentScale;
}

void UIScaleTransition::ApplyTransition(float progress) {
    m_currentScale = Math::LerpUnclamped(m_startScale, Current().scale, progress);
    Owner()->SetLocalScale(m_currentScale);
}
