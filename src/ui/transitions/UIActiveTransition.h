#pragma once

#include "ui/transitions/UIStateTransition.h"

struct UIActiveEntry : UITransitionEntry {
    void Describe(Fields& fields) override;

    bool isActive = false;
};

/// Activates or deactivates its object when the entry's time is up.
class UIActiveTransition : public UIStateTransitionOf<UIActiveEntry> {
public:
    /// The running entry, or null.
    const UIActiveEntry* CurrentEnabledTransition() const { return CurrentEntry(); }

protected:
    void TransitionComplete() override;
};
