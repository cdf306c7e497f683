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
    /// A click that a key makes, such as the back key, with no press before it.
    void ClickByKey(const PointerEvent& event);
    /// Puts up the waiting blocker for ten seconds.
    void ShowWait();

protected:
    /// Whether the press now on the button may click it.
    bool m_pressIsOurs = false;

private:
    /// A press that a prompt waiting for a tap takes as its own does not click it: for a button whose click cannot be
    /// taken back, such as GO.
    bool m_yieldsToPrompts = false;
    NamedActions m_onPress;
    NamedActions m_onClick;
    NamedActions m_onDeniedClick;
};
