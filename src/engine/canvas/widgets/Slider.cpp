/*
 * Turns pointer presses and drags into a value between two limits, and shows it by moving a handle
 * and growing a fill. MoveTo passes the new value to SetValue, which stores and draws it through
 * SetValueWithoutNotify and then tells listeners, but only when the stored value differs.
 */
#include "engine/canvas/widgets/Slider.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"

REGISTER_TYPE(Slider);

void Slider::Describe(Fields& fields) {
    fields("m_fill", m_fill);
    fields("m_handle", m_handle);
    fields("m_minValue", m_minValue);
    fields("m_maxValue", m_maxValue);
    fields("m_value", m_value);
    fields("m_wholeNumbers", m_wholeNumbers);
    fields("m_interactable", m_interactable);
    fields("m_onValueChanged", m_onValueChanged);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value == before) return;
    OnValueChanged(m_value);
    m_onValueChanged.Invoke(Json(m_value).Dump());
}

void Slider::SetValueWithoutNotify(float value) {
    // A stored NaN would differ even from itself, so SetValue would notify on every call.
    if (std::isnan(value)) return;
    m_value = Math::Clamp(m_wholeNumbers ? std::round(value) : value, m_minValue, m_maxValue);
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    m_minValue = min;
    m_maxValue = max;
    // Setting the same value again brings it inside the new limits, notifies if that moved it, and
    // redraws it, since its share of the range may have changed.
    SetValue(m_value);
}

void Slider::MoveTo(const PointerEvent& event) {
    if (!m_interactable || !CanvasGroup::EffectOn(Owner()).interactable) return;
    const Ref<RectTransform> moving = m_handle ? m_handle : m_fill;
    // Anchors are shares of the parent, so the pointer is measured against the parent too.
    const Ref<RectTransform> track = RectTransform::Of(moving ? moving->Owner()->Parent().Get() : Owner());
    if (const std::optional<Vec2> point = track->ScreenToLocal(event.position)) {
        const float share = Math::InverseLerp(track->Rect().Min().x, track->Rect().Max().x, point->x);
        // On a track from -100 to 100, a press at 50 gives a share of 0.75; with limits 0 and 10
        // that is 7.5, or 8 in whole numbers.
        SetValue(Math::Lerp(m_minValue, m_maxValue, share));
    }
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (m_handle) m_handle->SetAnchors({share, m_handle->AnchorMin().y}, {share, m_handle->AnchorMax().y});
    if (!m_fill) return;
    if (const Ref<Image> image = m_fill->GetComponent<Image>(); image && image->Type() == ImageType::FILLED) {
        image->SetFillAmount(share);
    } else {
        m_fill->SetAnchors({0, m_fill->AnchorMin().y}, {share, m_fill->AnchorMax().y});
    }
}
