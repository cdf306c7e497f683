/*
 * Maps the consent settings to named fields and answers the questions that need logic: which
 * options apply and which terms a first-time dialog uses. The nested blocks describe themselves.
 * The options are settled lazily, since a platform block may be absent until GetConsentOptions
 * fills it.
 */
#include "services/consent/ConsentSettings.h"

#include "engine/core/TypeRegistry.h"

REGISTER_TYPE(ConsentSettings);

void ConsentSettings::PlatformSettings::Describe(Fields& fields) { fields("options", options); }

// These go through Term, unlike the plain fields, because they hold text keys such as
// "CONSENT/CONSENT_DECLINE".
void ConsentSettings::DialogTerms::Describe(Fields& fields) {
    fields.Term("title", title);
    fields.Term("body", body);
    fields.Term("yesQuestion", yesQuestion);
    fields.Term("noQuestion", noQuestion);
}

void ConsentSettings::AgeTerms::Describe(Fields& fields) {
    fields.Term("titleIfAgeRequired", titleIfAgeRequired);
    fields.Term("titleIfAgeNotRequired", titleIfAgeNotRequired);
}

void ConsentSettings::Describe(Fields& fields) {
    StateSaveFeatureSettings::Describe(fields);
    fields("android", android);
    fields("ios", ios);
    fields("initialDialogAdvertisingTerms", initialDialogAdvertisingTerms);
    fields("initialDialogTrackingTerms", initialDialogTrackingTerms);
    fields("ageOptionsDialogTerms", ageOptionsDialogTerms);
    fields("formLoadTimeout", formLoadTimeout);
    fields("consentWaitBlockerTimeDelay", consentWaitBlockerTimeDelay);
    fields("ageGateResourceInitial", ageGateResourceInitial);
    fields("ageGateResourceOptions", ageGateResourceOptions);
    fields("consentResourceInitial", consentResourceInitial);
    fields("consentResourceOptions", consentResourceOptions);
}

// Not const, because it fills in absent blocks: android with NONE, ios with the GDPR-only age
// gate. Blocks already present are left as they are.
ConsentOptions ConsentSettings::GetConsentOptions() {
    if (!android) android = PlatformSettings{ConsentOptions::NONE};
    if (!ios) ios = PlatformSettings{ConsentOptions::AGE_GATE_ONLY_REQUIRED_IN_GDPR};
    return android->options;
}

// The first call makes sure an android block exists to take the override. The ios options stay
// unchanged.
void ConsentSettings::OverrideConsentSettings(ConsentOptions options) {
    GetConsentOptions();
    if (android) android->options = options;
}

// The pointer refers to a member of this object, so it must not outlive the settings.
const ConsentSettings::DialogTerms* ConsentSettings::GetFirstTimeDialogTerms(Variations variation) const {
    switch (variation) {
        case Variations::TARGETTED_ADS_INTIIAL: return &initialDialogAdvertisingTerms;
        case Variations::SERVER_TRACKING_INITIAL: return &initialDialogTrackingTerms;
        default: return nullptr;
    }
}
