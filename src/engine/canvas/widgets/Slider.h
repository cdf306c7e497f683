#pragma once

#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/NamedActions.h"

class RectTransform;

/// A value chosen by pressing or dragging along a horizontal track. The "fill" is stretched, and the "handle" moved,
/// across their own parents; a fill that is a filled image is filled instead.
class Slider : public Component, public PointerHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return Math::InverseLerp(m_minValue, m_maxValue, m_value); }
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    bool Interactable() const { return m_interactable; }
    /// What moves along the track; null when there is none.
    Ref<RectTransform> HandleRect() const { return m_handle; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    void OnPointerDown(const PointerEvent& event) override { MoveTo(event); }
    void OnDrag(const PointerEvent& event) override { MoveTo(event); }

    Event<float> OnValueChanged;

protected:
    void OnEnabled() override { SetValueWithoutNotify(m_value); }

private:
    void MoveTo(const PointerEvent& event);
    void ShowValue();

    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    float m_minValue = 0;
    float m_maxValue = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    bool m_interactable = true;
    NamedActions m_onValueChanged;  ///< Each is given the value.
};
