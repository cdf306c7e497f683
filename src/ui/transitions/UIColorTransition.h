/*
 * Declares a colour blend that is independent of what it colours: the base keeps the starting
 * colour and the steps, and subclasses supply access to one property.
 */
#pragma once

#include "ui/transitions/UIStateTransition.h"

struct UIColorEntry : UITransitionEntry {
    void Describe(Fields& fields) override;

    Color color = Color::WHITE;
};

/// Blends a colour of its own object. The kinds below say which.
class UIColorTransition : public UIStateTransitionOf<UIColorEntry> {
public:
    /// The running entry, or null.
    const UIColorEntry* CurrentColorTransition() const { return CurrentEntry(); }

protected:
    // Starts from the colour on screen, so an entry that interrupts another goes on without a
    // jump.
    void StartTransition() override { m_startColor = ShownColor(); }
    void ApplyTransition(float progress) override;
    // ShownColor and ShowColor must address the same property, or the blend would start from an
    // unrelated colour.
    virtual Color ShownColor() const = 0;
    virtual void ShowColor(Color color) = 0;

private:
    Color m_startColor;
};

class UIImageColorTransition : public UIColorTransition {
protected:
    Color ShownColor() const override;
    void ShowColor(Color color) override;
};

class UITextColorTransition : public UIColorTransition {
protected:
    Color ShownColor() const override;
    void ShowColor(Color color) override;
};

class UITextColorOutlineTransition : public UIColorTransition {
protected:
    Color ShownColor() const override;
    void ShowColor(Color color) override;
};
