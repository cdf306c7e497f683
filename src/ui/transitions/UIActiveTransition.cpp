/*
 * Switches its object on or off as the running entry ends, after the base class has reported the
 * completion.
 */
#include "ui/transitions/UIActiveTransition.h"

#include "engine/scene/SceneObject.h"

REGISTER_TYPE(UIActiveTransition);

void UIActiveEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("isActive", isActive);
}

void UIActiveTransition::TransitionComplete() {
    UIStateTransition::TransitionComplete();
    Owner()->SetActive(Current().isActive);
}
