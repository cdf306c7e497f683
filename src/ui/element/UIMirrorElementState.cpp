/*
 * Copies a target element's state to the element beside it, once at creation and then whenever the
 * target raises OnSetState.
 */
#include "ui/element/UIMirrorElementState.h"

REGISTER_TYPE(UIMirrorElementState);

void UIMirrorElementState::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_targetElement", m_targetElement);
}

void UIMirrorElementState::OnCreated() {
    m_myElement = GetComponent<UIElement>();
    // The event brings only later changes, so a state already set is copied here; an unset one
    // would make SetState log an error.
    if (m_targetElement->CurrentState().IsSet()) Mirror(m_targetElement, m_targetElement->CurrentState());
    m_targetElement->OnSetState += {this, &UIMirrorElementState::Mirror};
}

void UIMirrorElementState::Mirror(Ref<UIElement>, const UIElementState& state) { m_myElement->SetState(state); }
