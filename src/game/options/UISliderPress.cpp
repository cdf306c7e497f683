/*
 * Passes pointer down and pointer up on to two separate action lists, which Describe exposes as
 * fields.
 */
#include "game/options/UISliderPress.h"

REGISTER_TYPE(UISliderPress);

void UISliderPress::Describe(Fields& fields) {
    fields("m_onPress", m_onPress);
    fields("m_onRelease", m_onRelease);
}

void UISliderPress::OnPointerDown(const PointerEvent&) { m_onPress.Invoke(); }

void UISliderPress::OnPointerUp(const PointerEvent&) { m_onRelease.Invoke(); }
