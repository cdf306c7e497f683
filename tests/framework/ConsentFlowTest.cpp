#include "engine/sequence/Scheduler.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "services/consent/ConsentFeature.h"
#include "ui/OrvexUI.h"

namespace {

/// Needs a form that never loads, and gives up on it before the waiting blocker is due.
class StalledConsent : public ConsentFeature {
public:
    using ConsentFeature::ConsentFeature;

    RegistrationPriority Priority() const override { return RegistrationPriority::Override; }
    bool LoadSettings() override {
        // The form is given up after 1 second, before the blocker is due at 2. The settings
        // pointer refers to a member of this object, so it stays valid as long as the feature
        // does.
        m_own.consentWaitBlockerTimeDelay = 2;
        m_own.formLoadTimeout = 1;
        m_settings = &m_own;
        return true;
    }
    void Init() override {}
    bool IsPromptRequiredAgeGate() const override { return false; }
    bool IsChildTreated() const override { return false; }
    bool CanShowConsentForm() const override { return true; }
    bool IsConsentFormRequired() const override { return true; }
    bool IsPromptRequiredTracking() const override { return true; }
    bool IsPromptRequiredTargettedAds() const override { return true; }
    bool IsTrackingAllowed() const override { return false; }
    bool IsTargetedAdsAllowed() const override { return false; }
    bool IsGameServicesLoginAllowed() const override { return true; }
    bool IsAutomaticGameServicesLoginAllowed() const override { return false; }
    bool IsUserInGDPR() const override { return true; }
    // Reaching this call at all fails the test.
    void ShowConsentForm(Action<bool>) override { ADD_FAILURE() << "The form never loaded"; }
    void RevokeConsent() override {}

private:
    ConsentSettings m_own;
};

using ConsentFlow = Journey;

TEST_F(ConsentFlow, NoBlockerAppearsAfterTheWaitForTheFormHasTimedOut) {
    Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    if (!GameOrvex::OrvexUI()) {
        Game::Instance()->SetupUI(Instantiate(Resources::Require<SceneObject>("ui"))->GetComponent<OrvexUI>());
    }
    Game::FeatureManager().ActivateFeature(FeatureType::Of<ConsentFeature, StalledConsent>());
    // The game's own consent feature has already told of its form.
    Game::FeatureManager().StopImmediatelyNotifyingListeners(GameFeatureEventTypes::Consent::OnConsentFormLoadComplete);

    const SequenceHandle flow = Scheduler::Run(GameOrvex::CoHandleConsent());
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Consent::OnConsentInfoUpdated,
                                                     Game::Instance());
    // Half a second is short of both delays, so the flow must still be waiting.
    RunSeconds(0.5);
    EXPECT_TRUE(flow.IsRunning());
    // Now 3 seconds have passed in all, beyond the timeout and the blocker's delay, so a blocker
    // still scheduled after the timeout would have appeared by now.
    RunSeconds(2.5);
    EXPECT_FALSE(flow.IsRunning());
    EXPECT_FALSE(GameOrvex::OrvexUI()->IsShowingWatingBlocker());
}

}  // namespace
