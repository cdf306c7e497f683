/*
 * Sets the icons once, on creation, with Android's shown; both references are required, so neither
 * is tested for null.
 */
#include "game/flow/GameServicesIconSwap.h"

#include "engine/scene/SceneObject.h"

REGISTER_TYPE(GameServicesIconSwap);

void GameServicesIconSwap::Describe(Fields& fields) {
    fields.Required("m_appleIcon", m_appleIcon);
    fields.Required("m_androidIcon", m_androidIcon);
}

void GameServicesIconSwap::OnCreated() {
    m_appleIcon->SetActive(false);
    m_androidIcon->SetActive(true);
}
