#pragma once

#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/NamedActions.h"

/// Beside a slider: tells when a finger takes hold of it and lets go, for a sound that plays while it is held.
class UISliderPress : public Component, public PointerHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    NamedActions m_onPress;
    NamedActions m_onRelease;
};
