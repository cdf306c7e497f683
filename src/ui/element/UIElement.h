#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/element/UIElementState.h"

class OrvexUI;
class UIStateTransition;

/// A piece of interface whose look follows a named state. Elements form a tree along the object hierarchy: a state
/// set on one reaches all below it, and the transitions on each one's object animate the change. The UI root
/// advances the trees in unscaled time.
class UIElement : public Component {
public:
    using UIElementEventCallback = Action<Ref<UIElement>>;

    /// What a screen tells the elements below it, so that buttons rest while it comes or goes.
    struct Messages {
        static constexpr std::string_view SetTransitionStart = "SetTransitionStart";
        static constexpr std::string_view SetTransitionComplete = "SetTransitionComplete";
    };

    void Describe(Fields& fields) override;

    virtual bool IsActive() const;
    const UIElementState& CurrentState() const { return m_currentState; }
    /// Asks only the transitions on this element's own object.
    bool AreAllTransitionsComplete() const;
    /// None until the host has been given one.
    Ref<OrvexUI> UI();

    virtual void InitElement();
    virtual void UpdateElement(float dt);
    virtual void OnElementDestroyed();

    /// `onComplete` runs once the slowest transition below has ended: inside this call if there was nothing to
    /// animate, and never if another state is set here first.
    virtual void SetState(UIElementState state, UIElementEventCallback onComplete = {});
    virtual void SetStateInstant(UIElementState state, Ref<UIElement> source = nullptr);
    virtual void SetTreeState(const UIElementState& state, Ref<UIElement> source);
    virtual void CompleteAllTransitions(Ref<UIElement> source = nullptr);

    virtual void SendMessageToChildren(std::string_view message);
    virtual void ReceiveMessageFromParent(std::string_view message) { SendMessageToChildren(message); }

    /// Also raised for a state that arrives from above.
    Event<Ref<UIElement>, const UIElementState&> OnSetState;

protected:
    void OnCreated() override { InitElement(); }
    void OnDestroyed() override { OnElementDestroyed(); }

    virtual void FindParentElement();
    virtual void FindTransitions();
    virtual void AddChild(Ref<UIElement> child) { m_children.push_back(child); }
    virtual void AddPendingTransition(Ref<UIStateTransition> transition);
    virtual void RemovePendingTransition(Ref<UIStateTransition> transition);
    virtual void CheckPendingTransitions();
    virtual void OnCompleteTransitions();

    UIElementState m_initialState;  ///< Applied at once when the element is created.
    UIElementState m_currentState;
    UIElementState m_lastState;

private:
    void CheckAndRegisterToUI();
    void OnUIReady();

    /// Safe against a visit that adds or destroys children.
    template <class Visit>
    void ForEachChild(Visit visit);

    bool m_isRoot = true;
    std::vector<Ref<UIElement>> m_children;
    std::vector<Ref<UIStateTransition>> m_transitions;
    std::vector<Ref<UIStateTransition>> m_pendingTransitions;  ///< Those that the callback still waits for.
    UIElementEventCallback m_onStateTransitionComplete;
    Ref<OrvexUI> m_ui;
};
