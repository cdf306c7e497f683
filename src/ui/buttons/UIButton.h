#pragma once

#include "engine/scene/NamedActions.h"
#include "ui/buttons/UIButtonBase.h"

/// A button that calls the methods its template names, and the listeners that code adds:
/// `button->OnClick().Listeners() += {this, &Shop::OnBuy}`. Only one button is clicked in any frame.
class UIButton : public UIButtonBase {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;

    NamedActions& OnPress() { return m_onPress; }
    NamedActions& OnClick() { return m_onClick; }
    /// A click on the button while it is disabled, which opens nothing but may say why.
    NamedActions& OnDeniedClick() { return m_onDeniedClick; }
    /// Puts up the waiting blocker for ten seconds.
    void ShowWait();

private:
    NamedActions m_onPress;
    NamedActions m_onClick;
    NamedActions m_onDeniedClick;
};
