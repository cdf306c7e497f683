#pragma once

#include "ui/transitions/UIStateTransition.h"

struct UISpinEntry : UITransitionEntry {
    UISpinEntry() { transitionTime = 1; }
    void Describe(Fields& fields) override;
    bool UsesTween() const override { return false; }

    float spinSpeed = 0;  ///< Degrees turned over the whole entry.
};

/// Turns its object, the shorter way, from the rotation that it was created with.
class UISpin : public UIStateTransitionOf<UISpinEntry> {
public:
    /// The running entry, or null.
    const UISpinEntry* CurrentSpinTransition() const { return CurrentEntry(); }

protected:
    bool AllowUnclampedProgress() const override { return true; }
    void OnObjectCreated() override;
    void ApplyTransition(float progress) override;

private:
    Quat m_startRotation;
};
