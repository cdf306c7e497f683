/*
 * Decides each time the component is enabled whether the button is active, from what the consent
 * feature says at that moment.
 */
#include "game/options/CheckGDPRStatus.h"

#include "engine/core/TypeRegistry.h"
#include "game/Game.h"
#include "services/consent/ConsentFeature.h"

REGISTER_TYPE(CheckGDPRStatus);

void CheckGDPRStatus::Describe(Fields& fields) { fields("m_buttonToDisable", m_buttonToDisable); }

void CheckGDPRStatus::OnEnabled() {
    if (!m_buttonToDisable) return;
    const ConsentFeature* consent = Game::GetFeature<ConsentFeature>();
    // Without a consent feature the button is hidden.
    m_buttonToDisable->SetActive(consent && consent->IsUserInGDPR() && !consent->IsChildTreated());
}
