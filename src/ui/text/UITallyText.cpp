/*
 * Counts a label from one number to another, frame by frame. SetTargetValue records the range,
 * StartTally plans the ticks through TallyPace, and Update then fires Tick whenever the current
 * wait has passed. After the last tick, Finish lands on the target and opens a closing delay, and
 * Complete ends that and runs the caller's action. The state tells which of these stages Update is
 * in.
 */
#include "ui/text/UITallyText.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "ui/audio/Sound.h"
#include "ui/text/TallyPace.h"
#include "ui/text/TallyProps.h"

REGISTER_TYPE(UITallyText);

namespace {

void Pulse(SceneObject* object, Vec3 restingScale) {
    // Scales from the resting size rather than the current one, so pulses in quick succession do
    // not add up.
    object->SetLocalScale(restingScale * 1.2f);
    Tween::Scale(object, restingScale, 0.3f).Ease(EaseType::IN_CUBIC);
}

}  // namespace

void UITallyText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_icon", m_icon);
    fields("m_dontScaleIcon", m_dontScaleIcon);
    fields("m_dontScaleText", m_dontScaleText);
    fields.Required("m_text", m_text);
    fields("m_prefix", m_prefix);
    fields("m_backing", m_backing);
    fields("m_backingColorHighlight", m_backingColorHighlight);
    fields("m_autoTally", m_autoTally);
    fields("m_autoTallyMinimumForEffects", m_autoTallyMinimumForEffects);
    fields.Required("m_defaultProps", m_defaultProps);
}

void UITallyText::Init() {
    if (m_icon) m_iconScaleBase = m_icon->LocalScale();
    if (m_backing) m_originalBackingColor = m_backing->GetColor();
    // The current value begins at -1, which ShowValue raises to 0. That counts as a change, so the
    // label gets its first text here.
    ShowValue(m_currentValue);
}

void UITallyText::SetTargetValue(int target, std::optional<int> start, Action<> onComplete) {
    // Without `start` only the target is compared. A repeated request leaves a running count
    // alone, and its action is not called.
    if (target == m_targetValue && start.value_or(m_startValue) == m_startValue) return;
    m_state = State::NONE;
    // By default a new count picks up from the value on screen, even in the middle of an earlier
    // one.
    m_startValue = start.value_or(m_currentValue);
    m_targetValue = target;
    ShowValue(m_startValue);
    if (!m_autoTally || !NeedsToTally()) return;
    // With a minimum of 5, going from 10 to 13 skips the ticks and lands at once, while 10 to 15
    // is counted.
    if (std::abs(target - m_startValue) >= m_autoTallyMinimumForEffects) return StartTally(std::move(onComplete));
    // An earlier count's action must not run again when this one's delay ends.
    OnComplete = nullptr;
    // Must stay silent: StartTally has not run on this path, so `m_tallyProps` may still be empty.
    Finish(false);
    onComplete();
}

// Bypasses `m_currentValue`, so a later count without `start` begins from the last value that
// ShowValue recorded.
void UITallyText::SetValueImmediate(int value) { m_text->SetText(std::to_string(value)); }

void UITallyText::StartTally(Action<> onComplete) {
    if (!m_tallyProps) m_tallyProps = m_defaultProps;
    const TallyProps& props = *m_tallyProps;
    FadeBacking(0, 1, 0.2f);
    m_tickCount = 0;
    m_tallyTimer = 0;
    m_currentValue = m_startValue;
    // The first tick waits for this delay; later waits come from the pace.
    m_tickTime = props.m_firstTickDelay;

    const TallyPace::Count count = TallyPace::Of(props).Plan(m_startValue, m_targetValue);
    m_tickDirection = count.direction;
    m_ticksTotal = count.ticksTotal;
    m_ticksDownRamp = count.downRamp;
    m_ticksUpRamp = count.upRamp;

    if (m_tickDirection < 0) Sound::Play(props.m_soundCompleteDown);
    OnComplete = std::move(onComplete);
    m_state = State::TALLYING;
}

Sequence UITallyText::WaitForTally() {
    if (NeedsToTally()) StartTally();
    while (IsTallying()) co_await NextFrame();
    // At least one frame passes even if there was nothing to count.
    co_await NextFrame();
}

Sequence UITallyText::CoFakeTally(int startAmount, int reward) {
    SetTargetValue(startAmount + reward);
    StartTally();
    while (IsTallying()) co_await NextFrame();
}

void UITallyText::Complete() {
    // In this order, so that the action may start the next count.
    m_state = State::NONE;
    std::exchange(OnComplete, nullptr)();
}

void UITallyText::FinishNow() {
    if (m_state == State::NONE) return;
    // During the closing delay the target is already shown, so only the rest of the delay is cut.
    if (m_state == State::TALLYING) Finish(false);
    Complete();
}

void UITallyText::SkipToCompletion() {
    if (m_tickCount < m_ticksTotal) Complete();
}

void UITallyText::OnDisabled() {
    // A count interrupted by disabling still runs its action, so whoever relies on it is not left
    // waiting.
    if (m_state == State::TALLYING) SkipToCompletion();
}

void UITallyText::Update() {
    if (m_state == State::NONE) return;
    m_tallyTimer += Time::Delta();
    if (m_state == State::END_DELAY) {
        // The default props stand in when a small change reached this delay without StartTally.
        if (m_tallyTimer >= (m_tallyProps ? m_tallyProps : m_defaultProps)->m_endingDelay) Complete();
        return;
    }
    // At most one tick per frame, and Tick resets the timer, so a long frame slows the count
    // instead of skipping ticks.
    if (m_tickCount < m_ticksTotal && m_tallyTimer >= m_tickTime) Tick();
    // Checked after the tick, so the count finishes in the same frame as its last one. A count of
    // zero ticks finishes on its first update.
    if (m_tickCount == m_ticksTotal) Finish(true);
}

void UITallyText::Tick() {
    const TallyProps& props = *m_tallyProps;
    const TallyPace::Tick tick = TallyPace::Of(props).At(
        {m_startValue, m_targetValue, m_tickDirection, m_ticksTotal, m_ticksDownRamp, m_ticksUpRamp}, m_tickCount++);
    m_tallyTimer = 0;
    m_tickTime = tick.nextWait;
    ShowValue(tick.value);

    if (m_tickDirection > 0) {
        Sound::Play(props.m_soundTick, props.m_soundVolume.GetOutput(m_tickCount),
                    props.m_soundPitch.GetOutput(m_tickCount));
    } else {
        Sound::Play(props.m_soundTick, 1, 1.0f);
    }
}

void UITallyText::Finish(bool withSound) {
    ShowValue(m_targetValue);
    if (withSound && m_tickDirection > 0) Sound::Play(m_tallyProps->m_soundComplete);
    if (m_icon && !m_dontScaleIcon) Pulse(m_icon, m_iconScaleBase);
    if (!m_dontScaleText) Pulse(Owner(), Vec3(1));
    m_tallyTimer = 0;
    m_state = State::END_DELAY;
    // Makes NeedsToTally false, so the finished count is not started again by WaitForTally.
    m_startValue = m_targetValue;
    FadeBacking(1, 0, 0.5f);
}

void UITallyText::ShowValue(int value) {
    value = std::max(value, 0);
    // The value is recorded on each call, but the text is rebuilt only when it differs.
    if (std::exchange(m_currentValue, value) != value) m_text->SetText(m_prefix + std::to_string(value));
}

void UITallyText::FadeBacking(float from, float to, float time) {
    if (!m_backing) return;
    // Stops a fade still under way, which would otherwise set the colour in competition with the
    // new one.
    Tween::CancelAll(m_backing);
    Tween::Value(m_backing, from, to, time, {this, &UITallyText::SetBackingColor});
}

void UITallyText::SetBackingColor(float highlight) {
    if (m_backing) m_backing->SetColor(Math::Lerp(m_originalBackingColor, m_backingColorHighlight, highlight));
}
