#pragma once

#include "ui/element/UIElement.h"

/// Keeps the element on its own object in the state of an element elsewhere.
class UIMirrorElementState : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    void Mirror(Ref<UIElement> target, const UIElementState& state);

    Ref<UIElement> m_targetElement;
    Ref<UIElement> m_myElement;
};
