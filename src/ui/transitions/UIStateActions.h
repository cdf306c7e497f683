#pragma once

#include "engine/scene/NamedActions.h"
#include "ui/transitions/UIStateTransition.h"

struct UIActionsEntry : UITransitionEntry {
    void Describe(Fields& fields) override;
    bool UsesTween() const override { return false; }

    NamedActions onStart;
    NamedActions onUpdate;
    NamedActions onComplete;
};

/// Runs authored actions as an entry starts, at each of its steps and as it ends.
class UIStateActions : public UIStateTransitionOf<UIActionsEntry> {
public:
    /// The running entry, or null.
    const UIActionsEntry* CurrentActionTransition() const { return CurrentEntry(); }

protected:
    void StartTransition() override { Current().onStart(); }
    void ApplyTransition(float) override { Current().onUpdate(); }
    void TransitionComplete() override;
};
