/*
 * Spreads a named state down a tree of elements and reports when the animations it started have
 * ended. On creation an element attaches to its nearest ancestor element, gathers its transitions,
 * looks for the UI and applies its initial state. SetState keeps the callback on the element it
 * was called on, and SetTreeState walks the descendants, entering their transitions in that one
 * element's pending list. UpdateElement advances the tree from the top down and runs the callback
 * once the list is empty.
 */
#include "ui/element/UIElement.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/transitions/UIStateTransition.h"

REGISTER_TYPE(UIElement);

void UIElement::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_initialState", m_initialState);
}

// The index and size are read afresh at each turn, so a visit may grow the vector. A destroyed
// child leaves a null entry, which is skipped until UpdateElement removes it.
template <class Visit>
void UIElement::ForEachChild(Visit visit) {
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (UIElement* child = m_children[i]) visit(*child);
    }
}

bool UIElement::IsActive() const { return Owner()->ActiveInHierarchy(); }

bool UIElement::AreAllTransitionsComplete() const {
    return std::ranges::all_of(m_transitions, [](const auto& each) { return !each || each->IsComplete(); });
}

// The lookup is repeated on each call until it succeeds, then the result is kept. A root joins the
// UI as part of that same lookup.
Ref<OrvexUI> UIElement::UI() {
    if (!m_ui) CheckAndRegisterToUI();
    return m_ui;
}

void UIElement::CheckAndRegisterToUI() {
    if (GameOrvex::InstanceOrvex()) m_ui = GameOrvex::OrvexUI();
    if (m_ui && m_isRoot) m_ui->AddUIElement(this);
}

// UI() does the registering here; listening ends only once it has found one.
void UIElement::OnUIReady() {
    if (UI())
        GameOrvex::FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::UI::OnUIReady,
                                                                     {this, &UIElement::OnUIReady});
}

void UIElement::InitElement() {
    // Must come before UI(), because registration reads m_isRoot, and before the initial state,
    // which needs the transitions found next.
    FindParentElement();
    FindTransitions();
    if (!UI() && GameOrvex::InstanceOrvex()) {
        GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::UI::OnUIReady,
                                                              {this, &UIElement::OnUIReady});
    }
    if (m_initialState.IsSet()) SetStateInstant(m_initialState, this);
}

// Climbs past objects without an element and stops at the first that has one. A button under a
// plain group under a panel becomes a child of the panel.
void UIElement::FindParentElement() {
    for (Ref<SceneObject> above = Owner()->Parent(); above; above = above->Parent()) {
        if (const Ref<UIElement> parent = above->GetComponent<UIElement>()) {
            m_isRoot = false;
            parent->AddChild(this);
            return;
        }
    }
}

void UIElement::FindTransitions() { m_transitions = Owner()->GetComponents<UIStateTransition>(); }

void UIElement::OnElementDestroyed() {
    if (m_ui) m_ui->RemoveElement(this);
    m_transitions.clear();
    m_onStateTransitionComplete = nullptr;
    m_pendingTransitions.clear();
    m_children.clear();
}

void UIElement::UpdateElement(float dt) {
    for (size_t i = 0; i < m_transitions.size(); ++i) {
        if (m_transitions[i]) m_transitions[i]->UpdateTransition(dt);
    }
    // Done before the walk, since erasing during it would shift the entries and skip a child.
    std::erase_if(m_children, [](const auto& child) { return !child; });
    ForEachChild([dt](UIElement& child) { child.UpdateElement(dt); });
    CheckPendingTransitions();
}

void UIElement::SetState(UIElementState state, UIElementEventCallback onComplete) {
    // An unset state changes nothing: an earlier callback keeps waiting, and the new one is run at
    // once.
    if (!state.IsSet()) {
        Log::Error("UIElement [{}]: failed to SetState because the supplied state was null, staying in {}.", Name(),
                   m_currentState.Name());
        onComplete(this);
        return;
    }
    m_pendingTransitions.clear();
    m_onStateTransitionComplete = std::move(onComplete);
    SetTreeState(state, this);
    CheckPendingTransitions();
}

void UIElement::SetStateInstant(UIElementState state, Ref<UIElement> source) {
    SetState(std::move(state));
    CompleteAllTransitions(source);
}

void UIElement::SetTreeState(const UIElementState& state, Ref<UIElement> source) {
    // The state is stored before the event is raised, so listeners that read CurrentState see the
    // new one.
    m_lastState = std::exchange(m_currentState, state);
    OnSetState(this, state);
    ForEachChild([&](UIElement& child) { child.SetTreeState(state, source); });
    // The source is tested at each turn because a listener or a callback may have destroyed it by
    // now.
    for (size_t i = 0; i < m_transitions.size() && source; ++i) {
        const Ref<UIStateTransition> transition = m_transitions[i];
        if (!transition) continue;
        // Entered before the transition starts, so that one which ends at once finds itself in the
        // list to remove.
        source->AddPendingTransition(transition);
        transition->SetState(state, source, {source.Get(), &UIElement::RemovePendingTransition});
    }
}

void UIElement::CompleteAllTransitions(Ref<UIElement> source) {
    if (!source) source = this;
    ForEachChild([&](UIElement& child) { child.CompleteAllTransitions(source); });
    for (size_t i = 0; i < m_transitions.size(); ++i) {
        UIStateTransition* transition = m_transitions[i];
        if (transition && transition->CurrentTransition()) {
            // A step as long as the whole transition finishes it in one go: 0.3 seconds for a
            // transition of 0.3.
            transition->UpdateTransition(transition->CurrentTransition()->transitionTime);
        }
    }
}

void UIElement::AddPendingTransition(Ref<UIStateTransition> transition) {
    // With no callback there is nothing to wait for, and the list stays empty.
    if (m_onStateTransitionComplete) m_pendingTransitions.push_back(transition);
}

void UIElement::RemovePendingTransition(Ref<UIStateTransition> transition) {
    std::erase(m_pendingTransitions, transition.Get());
}

void UIElement::CheckPendingTransitions() {
    // One that was destroyed, or taken over by a state set further down, never reports back here.
    std::erase_if(m_pendingTransitions, [](const auto& each) { return !each || each->IsComplete(); });
    if (m_pendingTransitions.empty()) OnCompleteTransitions();
}

void UIElement::OnCompleteTransitions() {
    // Taken first, because the callback may set another state with a callback of its own.
    if (m_onStateTransitionComplete) std::exchange(m_onStateTransitionComplete, nullptr)(this);
}

void UIElement::SendMessageToChildren(std::string_view message) {
    ForEachChild([message](UIElement& child) { child.ReceiveMessageFromParent(message); });
}
