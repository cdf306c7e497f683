#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Easing.h"
#include "ui/element/UIElementState.h"

class RectTransform;
class UIElement;

/// How a transition answers one state. Each kind adds the value that it moves to.
struct UITransitionEntry {
    virtual ~UITransitionEntry() = default;
    virtual void Describe(Fields& fields);
    virtual bool UsesTween() const { return true; }
    float GetTweenedProgress(float progress, bool allowUnclamped) const;

    UIElementState state;
    float transitionTime = 0;  ///< Seconds of UI time.
    EaseType curve = EaseType::LINEAR;
    float overshoot = 1;  ///< Of the back and elastic curves.
};

/// Makes one aspect of an object follow the state of the `UIElement` beside it. A state without an entry leaves the
/// look as it is. An entry that cuts another short starts at the complementary progress, so a change that is
/// reversed takes as long as it had run.
class UIStateTransition : public Component {
public:
    using UIStateTransitionDelegate = Action<Ref<UIStateTransition>>;

    virtual bool IsComplete() const { return m_progress >= 1; }
    /// The entry that is running or ran last; null in a state that has none.
    const UITransitionEntry* CurrentTransition() const { return m_currentTransition; }
    Ref<UIElement> Element() const;
    Ref<RectTransform> Rect() const;

    virtual void SetState(const UIElementState& state, Ref<UIElement> origin, UIStateTransitionDelegate onComplete);
    virtual void UpdateTransition(float dt);

protected:
    void OnCreated() override;

    virtual const UITransitionEntry* FindEntry(const UIElementState& state) const = 0;
    virtual bool AllowUnclampedProgress() const { return false; }
    virtual bool StopUpdateWhenComplete() const { return true; }
    /// Runs once, before the first entry starts.
    virtual void OnObjectCreated() {}
    virtual void StartTransition() {}
    virtual void ApplyTransition(float /*easedProgress*/) {}
    virtual void LeaveTransition() {}
    virtual void TransitionComplete();

private:
    const UITransitionEntry* m_currentTransition = nullptr;
    UIStateTransitionDelegate m_onComplete;
    float m_progress = 1;
    bool m_created = false;
};

/// A transition whose entries are of one type. Of two entries for a state, the later one holds.
template <class Entry>
class UIStateTransitionOf : public UIStateTransition {
public:
    void Describe(Fields& fields) override {
        UIStateTransition::Describe(fields);
        fields("m_states", m_states);
    }
    const std::vector<Entry>& TransitionEntries() const { return m_states; }
    /// The running entry as this kind's own, or null when there is none.
    const Entry* CurrentEntry() const { return dynamic_cast<const Entry*>(CurrentTransition()); }

protected:
    /// Only while there is a current entry.
    const Entry& Current() const { return *static_cast<const Entry*>(CurrentTransition()); }

    const UITransitionEntry* FindEntry(const UIElementState& state) const override {
        for (size_t i = m_states.size(); i-- > 0;) {
            if (m_states[i].state == state) return &m_states[i];
        }
        return nullptr;
    }

private:
    std::vector<Entry> m_states;
};
