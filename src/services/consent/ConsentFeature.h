#pragma once

#include "engine/core/Delegate.h"
#include "framework/host/GameFeature.h"
#include "services/consent/ConsentSettings.h"

/// The player's age, and their consent to tracking and targeted adverts.
// PENDING: everything but what GameOrvex::CoHandleConsent asks of it.
class ConsentFeature : public GameFeature {
public:
    enum class SpecialRegions { UNKNOWN, GLOBAL, GDPR };

    using GameFeature::GameFeature;

    Ref<ConsentSettings> Settings() const { return m_settings; }
    bool IsPromptRequiredAgeGate() const { return false; }
    bool IsChildTreated() const { return false; }
    bool IsUserInGDPR() const { return false; }
    virtual bool IsConsentFormRequired() = 0;
    virtual void ShowConsentForm(Action<bool> onComplete) = 0;

protected:
    Ref<ConsentSettings> m_settings;
};
