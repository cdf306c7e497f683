#pragma once

#include "ui/transitions/UIStateTransition.h"

struct UIScaleEntry : UITransitionEntry {
    void Describe(Fields& fields) override;

    Vec3 scale{1};
    bool useImplicitStartScale = false;
    Vec3 imlplicitStartScale;
};

/// Scales its object. It starts from the scale that it last set itself, whatever other code did since.
class UIScaleTransition : public UIStateTransitionOf<UIScaleEntry> {
public:
    /// The running entry, or null.
    const UIScaleEntry* CurrentScaleTransition() const { return CurrentEntry(); }

protected:
    void OnObjectCreated() override;
    void StartTransition() override;
    void ApplyTransition(float progress) override;

private:
    Vec3 m_startScale;
    Vec3 m_currentScale;
};
