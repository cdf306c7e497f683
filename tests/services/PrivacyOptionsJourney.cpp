#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/consent/ConsentService.h"
#include "platform/device/LinkOpener.h"
#include "services/consent/ConsentFeature.h"

namespace {

/// The options' privacy panels, for a returning adult player, in the GDPR region unless a test says otherwise.
class PrivacyOptionsJourney : public Journey {
protected:
    void OpenPrivacy(const Preferences& prepared = {}, bool gdpr = true) {
        ConsentService::Instance().SetGdprOverride(gdpr);
        LaunchReturning(prepared);
        // An adult here is asked the consent form first.
        WaitUntil([] {
            return IsVisible("form/ok") ||
                   (Game::Instance() && Game::Instance()->IsInited() && Game::State()->CurrentStateID() == "HOME");
        });
        if (IsVisible("form/ok")) {
            RunSeconds(0.6);
            Tap("form/ok");
            WaitUntilGone("form");
        }
        WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
        Game::State()->SwitchState("OPTIONS");
        Tap("optionsScreen/privacy");
        WaitFor("globalConsentPanel/revoke");
        RunSeconds(0.5);
    }
    static ConsentFeature& Consent() { return *GameOrvex::Consent(); }
};

TEST_F(PrivacyOptionsJourney, AnAdultInTheGdprRegionReachesTheSwitchesAndAChangeIsStored) {
    OpenPrivacy();
    EXPECT_EQ(TextOf("globalConsentPanel/ageValue"), "30");
    Screenshot("services/consent/privacyPanel");
    Tap("globalConsentPanel/gdpr/button");
    WaitFor("gdprConsentPanel/adverts/switch");
    RunSeconds(0.5);
    Screenshot("services/consent/gdprPanel");
    const std::string before = TextOf("gdprConsentPanel/advertsStatus");
    Tap("gdprConsentPanel/adverts/switch");
    RunFrames(3);
    EXPECT_NE(TextOf("gdprConsentPanel/advertsStatus"), before);
    EXPECT_NE(Consent().CurrentAdvertisingState(), ConsentStateType::UNKNOWN);
}

TEST_F(PrivacyOptionsJourney, ThePrivacyPolicyIsOneTapAwayForEveryone) {
    OpenPrivacy();
    Tap("globalConsentPanel/policy");
    RunFrames(2);
    ASSERT_EQ(Platform::Links().Recorded().size(), 1u);
    EXPECT_EQ(Platform::Links().Recorded().back(), GameOrvex::GameSettings().PrivacyUrl());
}

TEST_F(PrivacyOptionsJourney, AChildNeverSeesTheWayToTheSwitches) {
    OpenPrivacy({{CONSENT_KEY, std::string(R"({"age":9})")}});
    EXPECT_FALSE(IsVisible("globalConsentPanel/gdpr/button"));
}

TEST_F(PrivacyOptionsJourney, TakingBackConsentOnceTheFormWasShownWaitsForTheNextLaunch) {
    OpenPrivacy();
    // This run showed the form already, so it cannot show it again.
    Tap("globalConsentPanel/revoke");
    WaitFor("dialog/ok");
    EXPECT_TRUE(Consent().State().needsConsentRevoked);
}

TEST_F(PrivacyOptionsJourney, TakingBackConsentAsksAgainAndLeadsBackToAHomeWhoseBackKeyOffersToQuit) {
    // Outside the region the form was not needed at the start, so it can be shown now. This player has had a run,
    // so no hint at home holds the back key.
    OpenPrivacy({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}}, false);
    Tap("globalConsentPanel/revoke");
    WaitFor("form/no");
    RunSeconds(0.6);
    Tap("form/no");
    WaitFor("optionsScreen/music/slider");
    EXPECT_FALSE(Game::Ui()->IsShowingWatingBlocker());
    PressBack();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    RunSeconds(1);
    PressBack();
    WaitFor("dialog/no");
    EXPECT_EQ(TextOf("dialog/titleText"), "Swimming off?");
    RunSeconds(0.6);
    Tap("dialog/no");
    WaitUntilGone("dialog");
}

}  // namespace
