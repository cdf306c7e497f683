/*
 * Plays the consent flow through the running game: an age is slid to, the form is answered, and
 * the outcome is read back from the consent feature, the analytics service and the advert network.
 * Those services are shared singletons, so tests that count events take the count just before they
 * act and compare against it. The age gate comes before the form, and the form has to be gone
 * before its answer is checked. Other tests skip the dialogs and write ages, regions or purposes
 * directly to check the rules behind them.
 */
#include "engine/canvas/RectTransform.h"
#include "framework/host/FeatureManager.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/adverts/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/telemetry/AnalyticsService.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/AdSpace.h"
#include "services/consent/ConsentFeatureUMP.h"
#include "ui/localisation/StringTable.h"

namespace {

using Options = ConsentOptions;

class ConsentJourney : public Journey {
protected:
    // The cast is unchecked, so it relies on the registered consent feature being a
    // ConsentFeatureUMP, and a game must have been launched. The feature is looked up on each
    // call, so the result is still right after a Relaunch, where a kept reference would not be.
    static ConsentFeatureUMP& Consent() { return static_cast<ConsentFeatureUMP&>(*GameOrvex::Consent()); }

    /// A first start in the European economic area: nobody has been asked anything yet.
    void LaunchFresh() {
        // The region is set before the launch, because the questions are already asked during the
        // start.
        ConsentService::Instance().SetGdprOverride(true);
        LaunchReturning({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    }

    // Presses the track at a fraction of its length, leaving out 20 at either end: on a track 440
    // wide, 0.5 lands 20 + 400 * 0.5 = 220 from the left, its middle. In these tests 0.5 gives the
    // age 40 and 0.1 gives 10, so a change to the slider's range changes what the callers expect.
    void SlideAge(float fraction) {
        const std::string path = "ageGateInitial/slider";
        WaitFor(path);
        WaitUntil([&] { return CanTap(path); });
        RunSeconds(0.5);
        // Measured only after the waits above, since a dialog that was still moving would leave
        // the press beside the track.
        const Rect track = Find(path)->GetComponent<RectTransform>()->ScreenRect();
        Press({track.x + 20 + (track.width - 40) * fraction, track.Center().y});
        RunFrames(2);
        Release();
        RunFrames(2);
    }

    /// Waits for the dialog's buttons to come alive before answering.
    void Answer(const std::string& button) {
        WaitFor(button);
        RunSeconds(0.6);
        Tap(button);
    }

    // One request with the extra "npa" set to "1" is enough. Before any request is made the answer
    // is false, so callers first wait until an advert is ready.
    static bool AnyRequestNonPersonalised() {
        const auto& made = AdNetwork::Instance().RequestsMade();
        return std::ranges::any_of(made, [](const AdNetwork::Request& request) {
            const auto found = request.extras.find("npa");
            return found != request.extras.end() && found->second == "1";
        });
    }
};

TEST_F(ConsentJourney, AFirstStartAsksTheAgeThenTheFormAndARefusalSendsNothingAndLimitsAdverts) {
    LaunchFresh();
    WaitFor("ageGateInitial/slider");
    RunSeconds(0.6);
    EXPECT_FALSE(CanTap("ageGateInitial/ok")) << "no age yet";
    Screenshot("services/consent/ageGateFirstSeen");
    // With no OK to tap until an age is slid to, the words ask only for the slide, in every language.
    EXPECT_EQ(TextOf("ageGateInitial/body"), StringTable::Localise("CONSENT/CONSENT_AGE_MESSAGE"));
    // The language is shared by the whole game, so it is remembered here and put back after the
    // loop; the texts read later would otherwise be in the last language tried.
    const std::string language = StringTable::GetLanguageCode();
    for (const std::string& code : StringTable::GetAllLanguageCodes()) {
        StringTable::SetLanguage(code);
        const std::string words = StringTable::Localise("CONSENT/CONSENT_AGE_MESSAGE");
        // This is a plain substring search, so a translation also fails if the letters of its OK
        // word turn up inside a longer word.
        EXPECT_EQ(words.find(StringTable::Localise("GAME/OK")), std::string::npos) << code << ": " << words;
    }
    StringTable::SetLanguage(language);
    EXPECT_FALSE(IsVisible("loadingScreen/title") || IsVisible("loadingScreen/splashImage/barTrack"))
        << "The loading line and its bar make way while the game waits for an answer.";
    SlideAge(0.5f);
    EXPECT_EQ(TextOf("ageGateInitial/age"), "40");
    Screenshot("services/consent/ageGate");
    bool blinked = false;
    // Looks at the bar on every frame, since a flash between the two dialogs could come and go
    // between two ordinary checks.
    EveryFrame([&] { blinked = blinked || IsVisible("loadingScreen/splashImage/barTrack"); });
    Answer("ageGateInitial/ok");

    WaitFor("form/no");
    // The hook refers to the local variable blinked, so it is removed before the test ends, and
    // before the bar is meant to come back.
    EveryFrame({});
    EXPECT_FALSE(blinked) << "nor blink between two questions";
    RunSeconds(0.6);
    Screenshot("services/consent/form");
    Answer("form/no");
    WaitUntilGone("form");
    RunSeconds(0.6);
    EXPECT_TRUE(IsVisible("loadingScreen/splashImage/barTrack")) << "Answered, the loading goes on in sight.";
    EXPECT_EQ(Consent().GetAge(), 40);
    EXPECT_FALSE(Consent().IsChildTreated());
    EXPECT_FALSE(Consent().IsTrackingAllowed());
    EXPECT_FALSE(Consent().IsTargetedAdsAllowed());

    // The count is taken after the refusal, so whatever was sent earlier does not matter. The same
    // event raises the count by one in the test that accepts the form, which shows that it is the
    // refusal that holds it back here.
    const size_t sent = AnalyticsService::Instance().EventsSent().size();
    Game::FeatureManager().BroadcastGameFeatureEvent("rate_app_offer", nullptr);
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->GetAdSpace(AdOfferTypes::REWARDED); });
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS);
    Game::GetFeature<AdProviderFeature>()->PrepareAllAds();
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
    EXPECT_EQ(AnalyticsService::Instance().EventsSent().size(), sent) << "nothing after the refusal";
    EXPECT_FALSE(AnalyticsService::Instance().IsCollectionEnabled());
    // A refusal does not stop adverts: one still became ready above, but it was requested as
    // non-personalised.
    EXPECT_TRUE(AnyRequestNonPersonalised());

    Relaunch();
    // A dialog that must not appear needs time in which it could have; checked straight after the
    // launch, these expectations would prove nothing.
    RunSeconds(3);
    EXPECT_FALSE(IsVisible("ageGateInitial")) << "asked once";
    EXPECT_FALSE(IsVisible("form"));
    // The count starts again with the launch: the form answered earlier in this test is not in it.
    EXPECT_EQ(ConsentService::Instance().FormsShown(), 0);
}

TEST_F(ConsentJourney, AcceptingTheFormLetsAnalyticsThroughAndAdvertsPersonalised) {
    LaunchFresh();
    SlideAge(0.5f);
    Answer("ageGateInitial/ok");
    Answer("form/ok");
    WaitUntilGone("form");
    EXPECT_TRUE(Consent().IsTrackingAllowed());
    EXPECT_TRUE(Consent().IsTargetedAdsAllowed());
    EXPECT_TRUE(AnalyticsService::Instance().IsCollectionEnabled());
    const size_t sent = AnalyticsService::Instance().EventsSent().size();
    Game::FeatureManager().BroadcastGameFeatureEvent("rate_app_offer", nullptr);
    EXPECT_EQ(AnalyticsService::Instance().EventsSent().size(), sent + 1);
}

TEST_F(ConsentJourney, ConsentWithdrawnInTheFormStopsAnalyticsAndPersonalisedAdvertsAtOnce) {
    LaunchFresh();
    SlideAge(0.5f);
    Answer("ageGateInitial/ok");
    Answer("form/ok");
    WaitUntilGone("form");
    ASSERT_TRUE(AnalyticsService::Instance().IsCollectionEnabled());
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->GetAdSpace(AdOfferTypes::REWARDED); });
    // Asserted as "true" first, so that the "false" at the end is a change made by the second
    // answer, within the same session and without a relaunch.
    ASSERT_EQ(AdNetwork::Instance().MediationConsent("metadata", "gdpr.consent"), "true");

    Consent().ShowConsentForm({});
    Answer("form/no");
    WaitUntilGone("form");
    EXPECT_FALSE(Consent().IsTrackingAllowed());
    EXPECT_FALSE(AnalyticsService::Instance().IsCollectionEnabled());
    EXPECT_EQ(AdNetwork::Instance().MediationConsent("metadata", "gdpr.consent"), "false");
}

TEST_F(ConsentJourney, AChildIsNeverShownTheFormAndGetsOnlyChildAdverts) {
    LaunchFresh();
    SlideAge(0.1f);
    ASSERT_EQ(TextOf("ageGateInitial/age"), "10");
    Answer("ageGateInitial/ok");
    RunSeconds(8);
    EXPECT_FALSE(IsVisible("form"));
    // Also catches a form that opened and closed again during the wait, which the visibility check
    // would miss.
    EXPECT_EQ(ConsentService::Instance().FormsShown(), 0);
    EXPECT_TRUE(Consent().IsChildTreated());
    AdProviderFeature& adverts = *Game::GetFeature<AdProviderFeature>();
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->GetAdSpace(AdOfferTypes::REWARDED); });
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS);
    Game::GetFeature<AdProviderFeature>()->PrepareAllAds();
    WaitUntil([&] { return adverts.IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
    EXPECT_TRUE(adverts.IsChildDirected());
    EXPECT_EQ(adverts.GetAdSpace(AdOfferTypes::REWARDED)->UnitId(), "house/rewarded/child");
    const AdNetwork::RequestConfiguration& tags = AdNetwork::Instance().GetRequestConfiguration();
    // Either tag marks the request as one for a child; a tag that was not set counts as false.
    EXPECT_TRUE(tags.tagForUnderAgeOfConsent.value_or(false) || tags.tagForChildDirectedTreatment.value_or(false));
}

TEST_F(ConsentJourney, TheAgeRulesFollowTheOptionsTheRegionAndTheAge) {
    struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): in the order that the table reads
        Options options;
        bool gdpr;
        int age;
        bool ageRequired;
        bool child;
    };
    // An age of -1 means that none was given. Where an age is required, -1 is treated as a child,
    // and the limit is 13 outside the GDPR and 16 within it: 13 is a child only with gdpr true,
    // and 15 still is one there. Where no age is required, nobody is treated as a child, not even
    // at 5.
    const Case cases[] = {
        {Options::NONE, false, -1, true, true},
        {Options::NONE, false, 12, true, true},
        {Options::NONE, false, 13, true, false},
        {Options::NONE, true, 13, true, true},
        {Options::NONE, true, 15, true, true},
        {Options::NONE, true, 16, true, false},
        {Options::AGE_GATE_ONLY_REQUIRED_IN_GDPR, false, -1, false, false},
        {Options::AGE_GATE_ONLY_REQUIRED_IN_GDPR, true, 14, true, true},
        {Options::NO_AGE_GATE_ADULT_TREATED, true, -1, false, false},
        {Options::DISABLE_ALL_CONSENT, true, 5, false, false},
    };
    LaunchReturning();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    ConsentFeatureUMP& consent = Consent();
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("options {} gdpr {} age {}", static_cast<int>(test.options), test.gdpr, test.age));
        consent.Settings()->OverrideConsentSettings(test.options);
        Platform::SharedPreferences().SetInt(ConsentFeatureUMP::IABTCF_gdprApplies, test.gdpr ? 1 : 0);
        // Written straight into the state and not through SetAge, so each row starts without the
        // announcements that SetAge makes.
        consent.State().age = test.age;
        EXPECT_EQ(consent.IsAgeRequired(), test.ageRequired);
        // A known age is not asked for again: at 12 the age is still required, yet no prompt is
        // due.
        EXPECT_EQ(consent.IsPromptRequiredAgeGate(), test.ageRequired && test.age == -1);
        EXPECT_EQ(consent.IsChildTreated(), test.child);
        // The limits are bit flags that can be combined, so the child flag is masked out and not
        // compared with the whole value.
        const bool limitedAsChild = (static_cast<int>(consent.GetAdLimiting()) &
                                     static_cast<int>(ConsentFeature::AdLimitingFlags::CHILD_DIRECTED)) != 0;
        EXPECT_EQ(limitedAsChild, test.child);
    }
}

TEST_F(ConsentJourney, TheFirstAgeAnnouncesBothAnswersAndTheSameAgeAgainOnlyItself) {
    LaunchReturning({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    WaitFor("ageGateInitial/slider");
    std::vector<std::string> heard;
    // Declared after heard and so destroyed before it; the listeners tied to this scope write into
    // that vector.
    const Tracked scope;
    for (const char* event :
         {GameFeatureEventTypes::Consent::OnAgeChanged, GameFeatureEventTypes::Consent::OnTrackingAllowedChanged,
          GameFeatureEventTypes::Consent::OnTargettedAdsConsentChanged}) {
        Game::FeatureManager().ListenForGameFeatureEvent(event, {&scope, [&heard, event] { heard.push_back(event); }});
    }
    // Going from no age to 30 settles tracking and targeted adverts as well, hence three events.
    // The second SetAge(30) alters neither and announces only the age.
    Consent().SetAge(30);
    EXPECT_EQ(heard.size(), 3u);
    heard.clear();
    Consent().SetAge(30);
    EXPECT_EQ(heard, std::vector<std::string>{GameFeatureEventTypes::Consent::OnAgeChanged});
    heard.clear();
    Consent().SetConsentTargettedAds(ConsentStateType::NO);
    // Unlike a repeated age, a repeated answer is silent, so the two calls give one event.
    Consent().SetConsentTargettedAds(ConsentStateType::NO);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ConsentJourney, ThePurposeStringDecidesTrackingAndTargetedAdverts) {
    LaunchFresh();
    SlideAge(0.5f);
    Answer("ageGateInitial/ok");
    WaitFor("form/no");
    struct Case {
        const char* purposes;
        bool tracking;
        bool targeted;
    };
    // Each character stands for one purpose, counted from 1, and "1" grants it. "1011" grants 1, 3
    // and 4, enough for targeted adverts but not for tracking; "1000000001" grants 1 and 10, which
    // is the reverse. Positions beyond the end of a short or empty string count as not granted.
    for (const Case& test : {Case{"1011", false, true}, Case{"1000000001", true, false}, Case{"", false, false},
                             Case{"1111111111", true, true}}) {
        SCOPED_TRACE(test.purposes);
        Platform::SharedPreferences().SetString(ConsentFeatureUMP::IABTCF_PurposeConsents, test.purposes);
        // The form is still unanswered, so the stored string is read again by hand here.
        Consent().UpdatePurposes();
        EXPECT_EQ(Consent().IsTrackingAllowed(), test.tracking);
        EXPECT_EQ(Consent().IsTargetedAdsAllowed(), test.targeted);
    }
}

TEST_F(ConsentJourney, ConsentTakenBackAfterTheFormWaitsForTheNextLaunch) {
    LaunchFresh();
    SlideAge(0.5f);
    Answer("ageGateInitial/ok");
    Answer("form/ok");
    WaitUntilGone("form");
    ASSERT_FALSE(Consent().CanShowConsentForm());
    Consent().MarkForRevokeNextLaunch();
    // The mark has to be in the save before the relaunch, or the next start would know nothing of
    // it.
    Game::Instance()->SaveGame(true);
    Relaunch();
    // The service forgot the answers before anything asked it: the form comes again.
    WaitFor("form/ok");
    // The mark is cleared once it has been acted on; left set, it would discard the new answer at
    // the following launch too.
    EXPECT_FALSE(Consent().State().needsConsentRevoked);
    Answer("form/ok");
    EXPECT_EQ(ConsentService::Instance().FormsShown(), 1);
}

// The privacy choices live in a file of their own beside the save. Gone, they are not taken as given: the form asks
// for them again at the next start, as at the first, and the age that the save holds is not asked again.
TEST_F(ConsentJourney, PrivacyChoicesWhoseFileIsGoneAreAskedForAgain) {
    LaunchFresh();
    SlideAge(0.5f);
    Answer("ageGateInitial/ok");
    Answer("form/no");
    WaitUntilGone("form");
    // Puts the age of 40 into the save, which stays when services.db is removed, so the last check
    // can find it without a second age question.
    Game::Instance()->SaveGame(true);
    Quit();
    ChangeProfile([](const std::filesystem::path& profile) { std::filesystem::remove(profile / "services.db"); });
    ConsentService::Instance().SetGdprOverride(true);
    Launch();
    WaitFor("form/no");
    EXPECT_FALSE(IsVisible("ageGateInitial"));
    EXPECT_FALSE(Consent().IsTrackingAllowed()) << "Nothing is allowed before the player answers.";
    Answer("form/no");
    WaitUntilGone("form");
    EXPECT_EQ(Consent().GetAge(), 40);
}

}  // namespace
