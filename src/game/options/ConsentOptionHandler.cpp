/*
 * Ties a two-state option to one of two consents, picked by the option's bound id, reading it as 1
 * or 0 and writing a change straight back.
 */
#include "game/options/ConsentOptionHandler.h"

#include "engine/core/Log.h"
#include "framework/host/GameOrvex.h"
#include "services/consent/ConsentFeature.h"
#include "ui/buttons/UIOptionToggle.h"

REGISTER_TYPE(ConsentOptionHandler);

int ConsentOptionHandler::GetOptionState() const {
    const ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return 0;
    // Only YES reads as 1; any other state reads as 0.
    if (m_optionBinding.m_id == SERVER) return consent->CurrentTrackingState() == ConsentStateType::YES ? 1 : 0;
    if (m_optionBinding.m_id == ADVERTISING) return consent->CurrentAdvertisingState() == ConsentStateType::YES ? 1 : 0;
    Log::Error("ConsentOptionHandler: no consent is called {}", m_optionBinding.m_id);
    return 0;
}

bool ConsentOptionHandler::OnUIValueChanged(int value) {
    ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return false;
    // Read before the write, so that the answer tells whether the consent really changed: setting
    // YES over YES answers false.
    const int previous = GetOptionState();
    const ConsentStateType state = value > 0 ? ConsentStateType::YES : ConsentStateType::NO;
    if (m_optionBinding.m_id == SERVER) {
        consent->SetConsentServerConnect(state);
    } else if (m_optionBinding.m_id == ADVERTISING) {
        consent->SetConsentTargettedAds(state);
    } else {
        // An unknown id changes nothing and plays no sound.
        return false;
    }
    if (m_toggle) m_toggle->PlaySoundCheck();
    return GetOptionState() != previous;
}
