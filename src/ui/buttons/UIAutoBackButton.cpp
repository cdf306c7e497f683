/*
 * Registers the button on the same object for the back key when enabled and unregisters it when
 * disabled, after checking that the game and its UI exist.
 */
#include "ui/buttons/UIAutoBackButton.h"

#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UIAutoBackButton);

void UIAutoBackButton::OnEnabled() {
    m_uiButton = GetComponent<UIButton>();
    if (m_uiButton && m_uiButton->UI()) m_uiButton->UI()->RegisterBackButton(m_uiButton);
}

void UIAutoBackButton::OnDisabled() {
    if (GameOrvex::InstanceOrvex() && GameOrvex::OrvexUI()) GameOrvex::OrvexUI()->UnregisterBackButton(m_uiButton);
}
