#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/save/StateSaveContainer.h"
#include "services/consent/ConsentSettings.h"
#include "services/consent/ConsentState.h"

/// "OnAgeChanged".
struct AgeEventArgs : GameFeatureArgs {
    explicit AgeEventArgs(int age) : age(age) {}

    int age;
};

/// Decides for the rest of the game whether the player is treated as a child, whether tracking and targeted adverts
/// are allowed and which limits adverts carry. It keeps the age and the stored choices, and leaves the legal consent
/// form to the consent service of its binding. It shows nothing by itself: `GameOrvex::CoHandleConsent` drives the
/// first start's questions. An unknown age counts as a child's.
class ConsentFeature : public GameFeature {
public:
    using ConsentStateType = ::ConsentStateType;
    using SpecialRegions = ConsentState::SpecialRegions;
    using ConsentOptions = ::ConsentOptions;
    enum class AdLimitingFlags { NONE = 0, DO_NOT_TRACK = 1, CHILD_DIRECTED = 2 };

    static constexpr int AGE_MIN_GLOBAL = 13;
    static constexpr int AGE_MIN_GDPR = 16;

    explicit ConsentFeature(::FeatureManager& featureManager);

    bool LoadSettings() override;
    void Init() override;

    virtual bool IsChildTreated() const;
    virtual bool IsAgeRequired() const;
    virtual bool IsPromptRequiredAgeGate() const;
    virtual bool CanShowConsentForm() const = 0;
    virtual bool IsConsentFormRequired() const = 0;
    virtual bool IsPromptRequiredTracking() const = 0;
    virtual bool IsPromptRequiredTargettedAds() const = 0;
    virtual bool IsTrackingAllowed() const = 0;
    virtual bool IsTargetedAdsAllowed() const = 0;
    virtual bool IsGameServicesLoginAllowed() const = 0;
    virtual bool IsAutomaticGameServicesLoginAllowed() const = 0;
    virtual bool IsUserInGDPR() const = 0;
    virtual void ShowConsentForm(Action<bool> onComplete) = 0;
    virtual void RevokeConsent() = 0;

    ConsentState& State() { return m_saveStateContainer->State(); }
    const ConsentState& State() const { return m_saveStateContainer->State(); }
    Ref<ConsentSettings> Settings() const { return m_settings; }
    ConsentOptions Options() const { return m_settings ? m_settings->GetConsentOptions() : ConsentOptions::NONE; }
    int GetAge() const { return State().age; }
    bool HasValidAge() const { return State().HasValidAge(); }
    bool IsOverGlobalConsentAge() const { return GetAge() > AGE_MIN_GLOBAL - 1; }
    bool IsOverGDPRConsentAge() const { return GetAge() > AGE_MIN_GDPR - 1; }
    ConsentStateType CurrentTrackingState() const { return State().tracking; }
    ConsentStateType CurrentAdvertisingState() const { return State().targettedAds; }
    SpecialRegions SpecialRegion() const { return State().specialRegions; }
    AdLimitingFlags GetAdLimiting() const;
    AdLimitingFlags QueryAdLimiting() const { return GetAdLimiting(); }

    void SetAge(int age);
    void SetConsentServerConnect(ConsentStateType state);
    void SetConsentTargettedAds(ConsentStateType state);
    /// These carry values over from an older save, once; they raise no events.
    void OverridAgeIfNotSet(int age);
    void OverrideConsentServerConnectIfUnrequested(ConsentStateType state);
    void OverrideConsentTargettedAdsIfUnrequested(ConsentStateType state);
    /// Written with the next save; the next launch resets the consent service first.
    void MarkForRevokeNextLaunch() { State().needsConsentRevoked = true; }
    void Save();

    static std::string CategoriseAge(int age);

protected:
    void OnConsentReady();

    Ref<ConsentSettings> m_settings;
    std::unique_ptr<StateSaveContainer<ConsentState>> m_saveStateContainer;
};

inline ConsentFeature::AdLimitingFlags operator|(ConsentFeature::AdLimitingFlags a, ConsentFeature::AdLimitingFlags b) {
    return static_cast<ConsentFeature::AdLimitingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
