/*
 * Registers its object's button for the back key and withdraws it again. Two things drive this,
 * the component being enabled or disabled and its screen showing or hiding, and each checks the
 * other before registering. The m_registered flag keeps the calls paired, so a repeated notice
 * does nothing.
 */
#include "game/ui/UIAutoBackButton.h"

#include "framework/host/GameOrvex.h"
#include "game/ui/UiScreenLegacy.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UIAutoBackButton);

void UIAutoBackButton::OnEnabled() {
    const Ref<UiScreenLegacy> screen = GetComponentInParent<UiScreenLegacy>();
    if (!screen || screen->IsShowing()) Register();
}

void UIAutoBackButton::OnDisabled() { Unregister(); }

void UIAutoBackButton::OnScreenShown(bool shown) {
    if (!shown) return Unregister();
    if (IsActiveAndEnabled()) Register();
}

void UIAutoBackButton::Register() {
    if (m_registered) return;
    m_uiButton = GetComponent<UIButton>();
    // m_registered stays false here, so the next enabling or showing tries again.
    if (!m_uiButton || !m_uiButton->UI()) return;
    m_uiButton->UI()->RegisterBackButton(m_uiButton);
    m_registered = true;
}

void UIAutoBackButton::Unregister() {
    if (!std::exchange(m_registered, false)) return;
    // The host or its interface may already be gone when this object is disabled.
    if (GameOrvex::InstanceOrvex() && GameOrvex::OrvexUI()) GameOrvex::OrvexUI()->UnregisterBackButton(m_uiButton);
}
