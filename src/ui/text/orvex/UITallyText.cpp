/*
 * Counts a displayed number from one value to another in timed ticks, with sounds, a backing
 * highlight and a closing pulse. SetTargetValue stores the two ends and, with auto tally on,
 * either starts the count or lands at once when the change is small. Update then drives the
 * states: TALLYING runs Tick until the planned ticks are used up, Finish shows the exact target
 * and enters END_DELAY, and Complete returns to NONE and fires the callback.
 */
#include "ui/text/orvex/UITallyText.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "ui/audio/Sound.h"
#include "ui/text/orvex/UITallyProps.h"

REGISTER_TYPE(Orvex::UITallyText);

namespace Orvex {

void NumberFormat::Describe(Fields& fields) {
    fields("groupSeparator", groupSeparator);
    fields("decimalSeparator", decimalSeparator);
    fields("decimalDigits", decimalDigits);
}

std::string NumberFormat::Format(int value) const {
    // Widened to 64 bits first, because the absolute value of the lowest int does not fit in an
    // int.
    const std::string digits = std::to_string(std::abs(int64_t(value)));
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: in 1234567 before
        // the 2 and the 5, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += groupSeparator;
        text += digits[i];
    }
    // The value is whole, so the decimals are just zeros: 1234 with two digits reads 1,234.00.
    if (decimalDigits > 0) text += decimalSeparator + std::string(size_t(decimalDigits), '0');
    return text;
}

void UITallyText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_icon", m_icon);
    fields("m_dontScaleIcon", m_dontScaleIcon);
    fields("m_dontScaleText", m_dontScaleText);
    fields.Required("m_text", m_text);
    fields("m_prefix", m_prefix);
    fields("m_backing", m_backing);
    fields("m_backingColorHighlight", m_backingColorHighlight);
    fields("m_originalBackingColor", m_originalBackingColor);
    fields("m_autoTally", m_autoTally);
    fields("m_autoTallyMinimumForEffects", m_autoTallyMinimumForEffects);
    fields.Required("m_defaultProps", m_defaultProps);
    fields("m_format", m_format);
}

const UITallyProps& UITallyText::Props() const { return *(m_tallyProps ? m_tallyProps : m_defaultProps); }

void UITallyText::SetTargetValue(int target, std::optional<int> start, Action<> onComplete, bool ignoreTimeScale) {
    // Asking again for the same target and start leaves a running count undisturbed, and the new
    // onComplete is not called.
    if (target == m_targetValue && start.value_or(m_startValue) == m_startValue) return;
    m_state = State::NONE;
    // Without an explicit start the count goes on from the number now shown, even in the middle of
    // a tally.
    m_startValue = start.value_or(m_currentValue);
    m_targetValue = target;
    m_ignoreTimeScale = ignoreTimeScale;
    ShowValue(m_startValue);
    if (!m_autoTally || !NeedsToTally()) return;
    if (std::abs(target - m_startValue) >= m_autoTallyMinimumForEffects) return StartTally(std::move(onComplete));
    // The callback runs right here instead of after the end delay, so the stored one is emptied to
    // keep Complete from firing an older one.
    OnComplete = nullptr;
    Finish();
    onComplete();
}

void UITallyText::StartTally(Action<> onComplete) {
    const UITallyProps& props = Props();
    FadeBacking(0, 1, 0.2f);
    m_tickCount = 0;
    m_tallyTimer = 0;
    m_currentValue = m_startValue;
    m_tickTime = props.m_firstTickDelay;
    m_count = TallyPace::Of(props).Plan(m_startValue, m_targetValue);
    OnComplete = std::move(onComplete);
    m_state = State::TALLYING;
}

Sequence UITallyText::WaitForTally() {
    if (NeedsToTally()) StartTally();
    while (m_state != State::NONE) co_await NextFrame();
    co_await NextFrame();
}

void UITallyText::Complete() {
    m_state = State::NONE;
    // The callback is taken out before it runs, so it can start another tally without its new
    // callback being wiped.
    std::exchange(OnComplete, nullptr)();
}

void UITallyText::SkipToCompletion() {
    if (m_tickCount < m_count.ticksTotal) Complete();
}

void UITallyText::OnDisabled() {
    if (m_state == State::TALLYING) SkipToCompletion();
}

float UITallyText::GetProgress() const {
    if (m_currentValue == m_startValue) return 0;
    if (m_currentValue == m_targetValue) return 1;
    return float(m_currentValue - m_startValue) / float(m_targetValue - m_startValue);
}

void UITallyText::Update() {
    if (m_state == State::NONE) return;
    m_tallyTimer += m_ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (m_state == State::END_DELAY) {
        if (m_tallyTimer >= Props().m_endingDelay) Complete();
        return;
    }
    if (m_tickCount < m_count.ticksTotal && m_tallyTimer >= m_tickTime) Tick();
    // Also catches a plan without ticks. Finish changes the state, so this is not reached again
    // for the same count.
    if (m_tickCount == m_count.ticksTotal) Finish();
}

void UITallyText::Tick() {
    const UITallyProps& props = Props();
    // At gets the index from zero, while the code below sees the number of ticks done. Of ten
    // ticks the first reads the volume at 0.1 and the ninth at 0.9.
    const TallyPace::Tick tick = TallyPace::Of(props).At(m_count, m_tickCount++);
    m_tallyTimer = 0;
    m_tickTime = tick.nextWait;
    ShowValue(tick.value);
    // The last tick is the landing, and sounds like it.
    if (m_tickCount < m_count.ticksTotal) {
        Sound::Play(props.m_soundTick, props.m_soundVolume.GetOutput(float(m_tickCount) / float(m_count.ticksTotal)));
    } else {
        Sound::Play(props.m_soundComplete);
    }
}

void UITallyText::Finish() {
    ShowValue(m_targetValue);
    const auto pulse = [this](SceneObject* object, Vec3 restingScale) {
        object->SetLocalScale(restingScale * 1.2f);
        Tween::Scale(object, restingScale, 0.3f).Ease(EaseType::IN_CUBIC).Unscaled(m_ignoreTimeScale);
    };
    if (m_icon && !m_dontScaleIcon) pulse(m_icon, m_iconScaleBase);
    if (!m_dontScaleText) pulse(m_text->Owner(), m_scaleBase);
    m_tallyTimer = 0;
    m_state = State::END_DELAY;
    // Makes NeedsToTally false, so a later WaitForTally does not replay the finished count.
    m_startValue = m_targetValue;
    FadeBacking(1, 0, 0.5f);
}

void UITallyText::ShowValue(int value) {
    value = std::max(value, 0);
    // The text is rebuilt only when the number changes. m_currentValue begins at -1, which the
    // clamp above never shows, so a first value of 0 is still written.
    if (std::exchange(m_currentValue, value) != value) m_text->SetText(m_prefix + m_format.Format(value));
}

void UITallyText::FadeBacking(float from, float to, float time) {
    if (!m_backing) return;
    // Stops a fade still running, which would otherwise fight the new one over the same colour.
    Tween::CancelAll(m_backing);
    Tween::Value(m_backing, from, to, time, {this, &UITallyText::SetBackingColor}).Unscaled(m_ignoreTimeScale);
}

void UITallyText::SetBackingColor(float highlight) {
    if (m_backing) m_backing->SetColor(Math::Lerp(m_originalBackingColor, m_backingColorHighlight, highlight));
}

}  // namespace Orvex
