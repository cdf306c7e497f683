#pragma once

#include <vector>

#include "engine/sequence/Sequence.h"
#include "services/consent/ConsentFeature.h"

/// The consent feature over the platform's consent service: the service asks the legal questions and writes the
/// standard TCF values, which this reads back. With this binding the allowed answers come only from the service's
/// status and the purposes consented to; the stored choices are kept and announced but do not enter them.
class ConsentFeatureUMP : public ConsentFeature {
public:
    /// Bit n-1 stands for TCF purpose n.
    enum class TcfPurposes {
        // NOLINTBEGIN(readability-identifier-naming): names the design fixes
        None = 0,
        P1_StoreOrAccesInformationOnDevice = 1,
        P2_SelectBasicAds = 2,
        P3_CreatePersonalisedAds = 4,
        P4_SelectPresonalisedAds = 8,
        P5_CreatePersonalisedConentProfile = 16,
        P6_SelectPersonalizedContent = 32,
        P7_MeasureAdPerformance = 64,
        P8_MeasureContentPerformance = 128,
        P9_ApplyMarketResearchForAudienceInsights = 256,
        P10_DevelopAndImproveProducts = 512,
        // NOLINTEND(readability-identifier-naming)
    };

    static constexpr const char* IABTCF_gdprApplies = "IABTCF_gdprApplies";
    static constexpr const char* IABTCF_TCString = "IABTCF_TCString";
    static constexpr const char* IABTCF_PurposeConsents = "IABTCF_PurposeConsents";
    static constexpr const char* IABTCF_VendorConsents = "IABTCF_VendorConsents";
    /// The template of the desktop consent form.
    static constexpr const char* FORM_RESOURCE = "consent/form";

    using ConsentFeature::ConsentFeature;

    void Init() override;
    bool IsUserInGDPR() const override;
    bool HasIdentifiedRegion() const;
    bool IsTrackingAllowed() const override;
    bool IsTargetedAdsAllowed() const override;
    bool HasConsentForPurposes(TcfPurposes purposes) const;
    bool IsConsentFormRequired() const override;
    bool IsPromptRequiredTracking() const override { return IsConsentFormRequired(); }
    bool IsPromptRequiredTargettedAds() const override { return IsConsentFormRequired(); }
    bool CanShowConsentForm() const override { return !m_hasShownConsentForm; }
    bool IsGameServicesLoginAllowed() const override { return true; }
    bool IsAutomaticGameServicesLoginAllowed() const override;
    std::string GetTcString() const;
    void ShowConsentForm(Action<bool> onComplete) override;
    void RevokeConsent() override;

    void UpdatePurposes();
    TcfPurposes Purposes() const { return m_setPurposes; }

private:
    Sequence WaitForGDPRSet();
    void DoInitInternal();
    void UpdateConsentInformation();
    void OnConsentInfoUpdated(bool failed, const std::string& message);
    void LoadConsentForm(Action<bool> onLoaded);
    void OnFormLoaded(bool loaded, int errorCode, const std::string& message, bool failed);
    void OnFormLoadComplete();
    void ShowLoadedForm(Action<bool> onComplete);
    void OnFormDismissed(Action<bool> onComplete, bool failed, const std::string& message);
    bool IsStatusNotRequired() const;
    void InstallFormPresenter();

    TcfPurposes m_setPurposes = TcfPurposes::None;
    bool m_formLoaded = false;
    bool m_loadInProgress = false;
    std::vector<Action<bool>> m_onConsentLoaded;
    bool m_hasShownConsentForm = false;
};
