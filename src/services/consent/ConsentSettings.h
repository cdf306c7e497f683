/*
 * Gathers the values that steer the consent flow and its dialogs, with their defaults set on the
 * members. The start-up flow reads the two times, the hand-over functions pick the dialog
 * templates, and the dialogs take their texts from the term blocks.
 */
#pragma once

#include <optional>
#include <string>

#include "framework/host/ServiceStates.h"
#include "framework/save/StateSaveFeatureSettings.h"
#include "services/consent/ConsentOptions.h"

/// The "consentSettings" asset: which consent rules apply, the dialogs' terms and templates, and how long the first
/// start waits for the consent form.
class ConsentSettings : public StateSaveFeatureSettings {
public:
    static constexpr const char* RESOURCE_PATH = "consentSettings";

    using Variations = ConsentVariations;

    // Wrapped in a struct of its own so that each platform can be present or absent as a whole.
    struct PlatformSettings {
        void Describe(Fields& fields);

        ConsentOptions options = ConsentOptions::NONE;
    };
    // Text keys, not finished text. UIDialogConsent localises the two question keys itself and
    // puts the title and body keys into its setup.
    struct DialogTerms {
        void Describe(Fields& fields);

        std::string title, body, yesQuestion, noQuestion;
    };
    struct AgeTerms {
        void Describe(Fields& fields);

        std::string titleIfAgeRequired = "GAME/PRIVACY_POLICY";
        std::string titleIfAgeNotRequired = "GAME/AGE_CONSENT_GLOBAL";
    };

    void Describe(Fields& fields) override;

    /// Always the `android` block's.
    ConsentOptions GetConsentOptions();
    void OverrideConsentSettings(ConsentOptions options);
    /// None for the combined options.
    const DialogTerms* GetFirstTimeDialogTerms(Variations variation) const;

    // Empty until described or until GetConsentOptions fills it, so read the options through that
    // method instead of dereferencing this.
    std::optional<PlatformSettings> android;
    std::optional<PlatformSettings> ios;
    DialogTerms initialDialogAdvertisingTerms{"CONSENT/CONSENT_ADS_TITLE", "CONSENT/CONSENT_ADS_MESSAGE",
                                              "CONSENT/CONSENT_ADS_QUESTION", "CONSENT/CONSENT_DECLINE"};
    DialogTerms initialDialogTrackingTerms{"CONSENT/CONSENT_TRACKING_TITLE", "CONSENT/CONSENT_TRACKING_MESSAGE",
                                           "CONSENT/CONSENT_TRACKING_YES", "CONSENT/CONSENT_TRACKING_NO"};
    AgeTerms ageOptionsDialogTerms;
    // Counted from the moment the wait for the form begins, after the consent information has
    // arrived, so it does not limit the whole start-up.
    float formLoadTimeout = 6;              ///< Real seconds.
    // Can apply twice: once while waiting for the information and again for the form, if no
    // blocker is showing by then.
    float consentWaitBlockerTimeDelay = 2;  ///< Real seconds.
    std::string ageGateResourceInitial = "Ui/consentAgeGateInitial";
    std::string ageGateResourceOptions = "Ui/consentAgeGateOptions";
    std::string consentResourceInitial = "Ui/consentTrackingInitial";
    std::string consentResourceOptions = "Ui/consentTrackingOptions";
};
