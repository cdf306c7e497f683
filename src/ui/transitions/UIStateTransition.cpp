/*
 * Runs the timed change behind the UI transitions. SetState picks the entry for a state and starts
 * it, UpdateTransition advances the progress and hands the eased value to ApplyTransition, and
 * TransitionComplete tells the caller's delegate.
 */
#include "ui/transitions/UIStateTransition.h"

#include "engine/canvas/RectTransform.h"
#include "ui/element/UIElement.h"

void UITransitionEntry::Describe(Fields& fields) {
    fields("state", state);
    fields("transitionTime", transitionTime);
    fields("curve", curve);
    fields("overshoot", overshoot);
}

float UITransitionEntry::GetTweenedProgress(float progress, bool allowUnclamped) const {
    if (!UsesTween()) return progress;
    return Easing::Evaluate(curve, allowUnclamped ? progress : Math::Clamp01(progress), overshoot);
}

Ref<UIElement> UIStateTransition::Element() const { return GetComponent<UIElement>(); }

Ref<RectTransform> UIStateTransition::Rect() const { return GetComponent<RectTransform>(); }

void UIStateTransition::OnCreated() {
    // The flag lets OnObjectCreated run once, whichever of OnCreated and SetState comes first.
    if (!std::exchange(m_created, true)) OnObjectCreated();
}

void UIStateTransition::SetState(const UIElementState& state, Ref<UIElement>, UIStateTransitionDelegate onComplete) {
    // The element may be created first, and then sets its initial state before this component's own turn.
    UIStateTransition::OnCreated();
    m_onComplete = onComplete;
    if (!m_currentTransition || m_currentTransition->state != state) {
        if (const UITransitionEntry* entry = FindEntry(state)) {
            LeaveTransition();
            // An interrupted change is mirrored: cut off at 0.3, the next starts at 0.7 and takes
            // only the remaining 30% of its time. A finished one gives 0.
            m_progress = 1 - Math::Clamp01(m_progress);
            m_currentTransition = entry;
            StartTransition();
            // A step of zero time applies the starting look at once, and completes an entry whose
            // time is 0.
            UpdateTransition(0);
        } else {
            m_currentTransition = nullptr;
            m_progress = 1;
        }
    }
    if (IsComplete()) onComplete(this);
}

void UIStateTransition::UpdateTransition(float dt) {
    if (!m_currentTransition) return;
    // Remembered so that TransitionComplete runs only on the step that crosses the end.
    const bool wasComplete = IsComplete();
    if (wasComplete && StopUpdateWhenComplete()) return;

    const float duration = m_currentTransition->transitionTime;
    m_progress = duration == 0 ? 1 : m_progress + dt / duration;
    ApplyTransition(m_currentTransition->GetTweenedProgress(m_progress, AllowUnclampedProgress()));
    // An authored action may have moved the element on to a state without an entry.
    if (!wasComplete && IsComplete() && m_currentTransition) TransitionComplete();
}

void UIStateTransition::TransitionComplete() {
    // Drops the excess of the last step.
    if (StopUpdateWhenComplete()) m_progress = 1;
    m_onComplete(this);
}
