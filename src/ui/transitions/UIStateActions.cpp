/*
 * Runs the entry's closing actions after the base class has reported completion; the header runs
 * the starting and stepping ones.
 */
#include "ui/transitions/UIStateActions.h"

REGISTER_TYPE(UIStateActions);

void UIActionsEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("onStart", onStart);
    fields("onUpdate", onUpdate);
    fields("onComplete", onComplete);
}

void UIStateActions::TransitionComplete() {
    UIStateTransition::TransitionComplete();
    Current().onComplete();
}
