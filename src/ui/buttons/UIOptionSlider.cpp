/*
 * Ties a slider to a player option through a handler. At the start the handler's value places the
 * slider, and later each move is turned into an integer for the handler. The text is read back
 * from the handler, not from the slider, so it shows the value that the option really has.
 */
#include "ui/buttons/UIOptionSlider.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(UIOptionSlider);

void UIOptionSlider::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields("m_toogleRootObject", m_toogleRootObject);
    fields("m_slider", m_slider);
    fields("m_valueText", m_valueText);
    fields("m_option", m_option);
    fields("m_valueChangedSound", m_valueChangedSound);
}

void UIOptionSlider::InitElement() {
    // Set before the early returns, because SetRootObjectEnabledInMenu uses it without a check.
    if (!m_toogleRootObject) m_toogleRootObject = Owner();
    UIElement::InitElement();
    if (!m_slider) return Log::Error("Missing check on: {}", Name());
    m_handler = UIOptionHandler::CreateFor(m_option);
    if (!m_handler) return Log::Error("No option handler {} for: {}", m_option.HandlerClass(), Name());
    m_handler->Init(m_option, Ref<UIOptionSlider>(this));

    m_slider->OnValueChanged += {this, &UIOptionSlider::OnValueChanged};
    const float progress = m_handler->GetOptionSliderScale();
    // A slider of whole numbers works in the option's own units: with limits 0 and 10, a progress
    // of 0.5 places it at 5. The listener is already attached, so a notifying call would write the
    // option back.
    m_slider->SetValueWithoutNotify(m_slider->WholeNumbers() ? OptionAt(progress) : progress);
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                                          {this, &UIOptionSlider::OnReturnToApp});
    UpdateSliderState();
}

float UIOptionSlider::OptionAt(float progress) const {
    return Math::Lerp(m_handler->MinValue(), m_handler->MaxValue(), progress);
}

// A fractional slider's value is cut, not rounded: with limits 0 and 10, 0.57 becomes 5.7 and then
// 5, so the maximum needs the very end.
void UIOptionSlider::OnValueChanged(float value) {
    // A whole number is taken as it is: a trip through 0..1 and back could leave it just short of itself.
    const int option = m_slider->WholeNumbers()
                           ? Math::Clamp(Math::RoundToInt(value), m_handler->MinValue(), m_handler->MaxValue())
                           : Math::TruncateToInt(OptionAt(value));
    if (m_handler->OnUIValueChanged(option)) Sound::Play(m_valueChangedSound);
    UpdateSliderState();
}

void UIOptionSlider::UpdateSliderState() {
    if (m_valueText && m_handler) m_valueText->SetText(std::to_string(m_handler->GetOptionState()));
}
