/*
 * Turns a slider into a switch by comparing the side it was on at pointer down with the side at
 * release. The base slider moves the value first, and the flip is decided after it. Leaving the
 * rectangle once during a drag rules out the flip for that press, even if the finger returns.
 */
#include "game/options/UIToggleSlider.h"

#include "engine/canvas/RectTransform.h"

REGISTER_TYPE(UIToggleSlider);

void UIToggleSlider::OnPointerDown(const PointerEvent& event) {
    if (!Interactable()) return;
    m_valueOnDown = Value();
    m_hasExited = false;
    Slider::OnPointerDown(event);
}

void UIToggleSlider::OnDrag(const PointerEvent& event) {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (rect && !rect->ContainsScreenPoint(event.position)) m_hasExited = true;
    Slider::OnDrag(event);
}

void UIToggleSlider::OnPointerUp(const PointerEvent& event) {
    Slider::OnPointerUp(event);
    if (!Interactable() || m_hasExited) return;
    // A press that did not change the side is a tap, and a tap flips the switch.
    if ((Value() > 0) == (m_valueOnDown > 0)) SetValue(m_valueOnDown > 0 ? 0.0f : 1.0f);
}

void UIToggleSlider::SetSizes(float width, float handleWidth, float inset) {
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) rect->SetSizeAlong(0, width);
    if (!HandleRect()) return;
    HandleRect()->SetSizeAlong(0, handleWidth);
    if (const Ref<RectTransform> area = HandleRect()->Owner()->Parent()->GetComponent<RectTransform>()) {
        area->SetOffsetMin({inset, area->OffsetMin().y});
        area->SetOffsetMax({-inset, area->OffsetMax().y});
    }
}
