/*
 * Plays whole advert requests through the running game, from the provider and its advert spaces
 * down to an advert network whose loading and showing the tests can script. A request reports its
 * end in two ways, through the caller's callback and through a broadcast completion, and the tests
 * compare both to see that each request ends once and pays only when it should. The fixture must
 * launch the game and settle the player in before adverts load, and it records completions only
 * from then on.
 */
#include <vector>

#include "economy/defines/MiscGameDefines.h"
#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "journeys/harness/Journey.h"
#include "platform/adverts/AdNetwork.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/AdSpace.h"
#include "ui/audio/Sound.h"

namespace {

using Behaviour = AdNetwork::Behaviour;

/// The game with its adverts loaded, counting every completion by type and result.
class AdvertsJourney : public Journey {
protected:
    // The listener is added last, once the game's feature manager is running, so the recorded
    // completions start with the test's own requests.
    void LaunchWithAdverts() {
        LaunchReturning();
        SettleIn();
        WaitUntil([] { return Adverts() && Adverts()->IsReadyToShow(AdOfferTypes::REWARDED); });
        Game::FeatureManager().ListenForGameFeatureEvent(
            GameFeatureEventTypes::Ads::OnAdComplete,
            {&m_scope, [this](const AdInfo::AdOfferArgs& args) { m_completions.push_back(args); }});
    }

    /// Adverts begin once the player has opened the clam twice, which also prepares every kind.
    void SettleIn() {
        // The provider makes its spaces during start-up, so this waits for one to exist before
        // asking for adverts to be prepared.
        WaitUntil([] { return Adverts() && Adverts()->GetAdSpace(AdOfferTypes::REWARDED); });
        Game::Onboarding().AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS);
        Adverts()->PrepareAllAds();
    }

    // Null until the game has created the feature, which is why waits that run during start-up
    // test it first.
    static AdProviderFeature* Adverts() { return Game::GetFeature<AdProviderFeature>(); }
    static AdNetwork& Network() { return AdNetwork::Instance(); }

    /// Asks for a rewarded advert as the game does, and writes the answer into `watched`.
    void WatchRewarded(std::optional<bool>& watched) {
        Adverts()->ShowAd(AdOfferTypes::REWARDED,
                          Action<bool>(&m_scope, [&watched](bool result) { watched = result; }));
    }

    // Counts every end of that type whatever its result, so failures and refusals are included.
    int CompletionsOf(AdOfferTypes type) const {
        return static_cast<int>(std::ranges::count(m_completions, type, &AdInfo::AdOfferArgs::adOfferType));
    }

    Tracked m_scope;
    std::vector<AdInfo::AdOfferArgs> m_completions;
};

TEST_F(AdvertsJourney, ARewardedAdvertWatchedToTheEndPaysOnceAndTheSoundComesBack) {
    LaunchWithAdverts();
    std::optional<bool> watched;
    WatchRewarded(watched);
    WaitFor("advertPlaceholder/stage/kind");
    EXPECT_EQ(TextOf("advertPlaceholder/stage/kind"), "Rewarded advert");
    RunSeconds(1);
    EXPECT_TRUE(Adverts()->IsShowingAd(AdOfferTypes::REWARDED));
    Screenshot("services/adverts/rewardedPlaceholder");
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
    // Time for a second completion to arrive, which the count below would show.
    RunSeconds(3);
    EXPECT_EQ(CompletionsOf(AdOfferTypes::REWARDED), 1);
    EXPECT_FALSE(IsVisible("advertPlaceholder"));
    EXPECT_FALSE(Sound::IsMuted());
    // The next one is fetched by itself.
    WaitUntil([] { return Adverts()->IsReadyToShow(AdOfferTypes::REWARDED); }, 10);
}

TEST_F(AdvertsJourney, ClosingARewardedAdvertEarlyGivesNothing) {
    LaunchWithAdverts();
    std::optional<bool> watched;
    WatchRewarded(watched);
    RunSeconds(1);
    Tap("advertPlaceholder/close");
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, false);
    // Closing early still completes the request; only the reward is withheld.
    EXPECT_EQ(CompletionsOf(AdOfferTypes::REWARDED), 1);
}

TEST_F(AdvertsJourney, ARewardThatNeverComesIsGivenAnywayOnlyAfterTheAntiStingyTime) {
    struct Case {
        float closesAfter;
        bool paid;
    };
    LaunchWithAdverts();
    // The two times lie on either side of the limit: closed after 12 seconds without a reward, the
    // advert is paid and the forced reward is announced once; after 5 seconds neither happens.
    for (const Case& test : {Case{12, true}, Case{5, false}}) {
        SCOPED_TRACE(test.closesAfter);
        const Tracked scope;
        Network().SetBehaviour(AdNetwork::Format::REWARDED,
                               {.show = Behaviour::Show::CLOSE_EARLY, .watchSeconds = test.closesAfter});
        // In the second round this waits for the advert that is fetched after the first was shown.
        WaitUntil([] { return Adverts()->IsReadyToShow(AdOfferTypes::REWARDED); });
        int forced = 0;
        Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Ads::OnForceRewardGiven,
                                                         {&scope, [&forced] { ++forced; }});
        std::optional<bool> watched;
        WatchRewarded(watched);
        WaitUntil([&] { return watched.has_value(); }, 20);
        EXPECT_EQ(watched, test.paid);
        EXPECT_EQ(forced, test.paid ? 1 : 0);
    }
}

TEST_F(AdvertsJourney, ARewardArrivingJustAfterTheCloseStillPays) {
    LaunchWithAdverts();
    // Two seconds is less than the 5 that go unpaid in the test above, so the payment here can
    // come only from the late reward and not from the forced one.
    Network().SetBehaviour(AdNetwork::Format::REWARDED,
                           {.show = Behaviour::Show::REWARD_AFTER_CLOSE, .watchSeconds = 2});
    std::optional<bool> watched;
    WatchRewarded(watched);
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
}

TEST_F(AdvertsJourney, EveryRequestEndsOnceEvenWhenTheNetworkFallsSilent) {
    LaunchWithAdverts();
    Network().SetBehaviour(AdNetwork::Format::REWARDED, {.show = Behaviour::Show::SILENT});
    std::optional<bool> watched;
    WatchRewarded(watched);
    // Silence alone does not end the request: after 5 seconds it is still open, and the timeout of
    // the opening state has to close it.
    RunSeconds(5);
    EXPECT_FALSE(watched.has_value());
    EXPECT_TRUE(Adverts()->IsShowingAd(AdOfferTypes::REWARDED));
    WaitUntil([&] { return watched.has_value(); }, 40);
    EXPECT_TRUE(TookError("state OPENING timed out"));
    EXPECT_EQ(watched, false) << "an advert that never opened was not watched, however long it was waited for";
    // Leaves room for a late second completion after the timeout has already answered.
    RunSeconds(35);
    EXPECT_EQ(CompletionsOf(AdOfferTypes::REWARDED), 1);
    EXPECT_FALSE(Sound::IsMuted());
}

// Adverts go stale an hour after they were loaded. A rewarded video asks the network whether its advert can still be
// shown, so a stale one is not offered; a rewarded interstitial only asks whether it holds one, shows it, and learns
// from the network's refusal, which ends its request with one failure and no reward.
TEST_F(AdvertsJourney, AnAdvertLoadedLongAgoIsStaleAndARewardedInterstitialLearnsItOnlyFromTheShow) {
    LaunchWithAdverts();
    // No slot offers rewarded interstitials, so nothing fetches one by itself.
    AdSpace& space = *Adverts()->GetAdSpace(AdOfferTypes::REWARDED_INTERSTITIAL);
    space.PerformAction(AdSpace::ActionType::PREPARE_AD);
    WaitUntil([&] { return space.CurrentState() == AdSpace::AdStateType::READY; });
    // Taken after the first load, so a higher count at the end proves that the space fetched a new
    // advert instead of reusing the stale one.
    const size_t loads = Network().RequestsMade().size();
    MoveCalendar(TimeSpan::FromMinutes(59));
    EXPECT_TRUE(Adverts()->IsReadyToShow(AdOfferTypes::REWARDED));
    // Makes 61 minutes in all, just past the hour that the advert had not reached at 59.
    MoveCalendar(TimeSpan::FromMinutes(2));
    EXPECT_FALSE(Adverts()->IsReadyToShow(AdOfferTypes::REWARDED));
    std::optional<bool> watched;
    WatchRewarded(watched);
    // No frame runs between the request and this check, so the answer must come from within the
    // call itself.
    ASSERT_TRUE(watched.has_value());
    EXPECT_FALSE(*watched) << "a stale rewarded video fails at once";

    // The space still reports ready, though its advert is as old as the one refused above.
    ASSERT_TRUE(space.IsReadyToShow());
    ASSERT_TRUE(space.PerformAction(AdSpace::ActionType::SHOW_AD));
    WaitUntil([&] { return CompletionsOf(AdOfferTypes::REWARDED_INTERSTITIAL) == 1; }, 5);
    EXPECT_EQ(m_completions.back().showResult, AdShowResult::AD_SHOW_FAILED);
    EXPECT_FALSE(Network().Showing());
    EXPECT_FALSE(Sound::IsMuted());
    EXPECT_EQ(space.CurrentState(), AdSpace::AdStateType::NOT_READY) << "it lets the stale advert go";
    space.PerformAction(AdSpace::ActionType::PREPARE_AD);
    WaitUntil([&] { return space.CurrentState() == AdSpace::AdStateType::READY; });
    EXPECT_GT(Network().RequestsMade().size(), loads);
    RunSeconds(2);
    EXPECT_EQ(CompletionsOf(AdOfferTypes::REWARDED_INTERSTITIAL), 1) << "the request ended once";
}

TEST_F(AdvertsJourney, ACallerHearsOnlyTheEndOfTheTypeItAskedFor) {
    LaunchWithAdverts();
    Network().SetBehaviour(AdNetwork::Format::REWARDED, {.watchSeconds = 3});
    std::optional<bool> watched;
    WatchRewarded(watched);
    // A banner's end while the rewarded advert plays must neither pay nor spend the rewarded caller's answer.
    Adverts()->PrepareAd(AdOfferTypes::BANNER);
    Adverts()->ShowAd(AdOfferTypes::BANNER);
    RunSeconds(0.5);
    // Hiding is what completes a banner. It happens half a second into a rewarded advert of 3
    // seconds, so the rewarded caller must still be waiting when the banner's end is counted.
    Adverts()->HideBannerAd();
    RunSeconds(0.5);
    EXPECT_EQ(CompletionsOf(AdOfferTypes::BANNER), 1);
    EXPECT_FALSE(watched.has_value());
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
}

TEST_F(AdvertsJourney, AHiddenBannerIsReadyAgainWithoutAnotherLoad) {
    LaunchWithAdverts();
    WaitUntil([] { return Adverts()->IsReadyToShow(AdOfferTypes::BANNER); });
    Adverts()->ShowAd(AdOfferTypes::BANNER);
    WaitFor("advertBanner");
    WaitFor("homeScreen/go");
    RunSeconds(1);
    Screenshot("services/adverts/banner");
    // Counted while the banner is up, so a load caused by hiding it would show as a difference.
    const size_t loads = Network().RequestsMade().size();
    Adverts()->HideBannerAd();
    RunFrames(3);
    EXPECT_EQ(m_completions.back().showResult, AdShowResult::AD_COMPLETED);
    EXPECT_TRUE(Adverts()->IsReadyToShow(AdOfferTypes::BANNER));
    EXPECT_EQ(Network().RequestsMade().size(), loads);
    EXPECT_FALSE(IsVisible("advertBanner"));
}

TEST_F(AdvertsJourney, AnAdvertOfATypeWithoutOffersOrWithoutASlotFailsAtOnce) {
    LaunchWithAdverts();
    // The settings give no timing slot to rewarded interstitials.
    std::optional<bool> watched;
    Adverts()->ShowAd(AdOfferTypes::REWARDED_INTERSTITIAL,
                      Action<bool>(&m_scope, [&](bool result) { watched = result; }));
    ASSERT_TRUE(watched.has_value());
    EXPECT_EQ(watched, false);
    EXPECT_EQ(m_completions.back().showResult, AdShowResult::AD_SHOW_FAILED);

    // Clears the first answer, so that the check below can be met only by a new one.
    watched.reset();
    // A missing slot is reported in three ways: the call returns false, the callback is answered
    // at once, and a completion goes out with NO_OFFER as its type.
    EXPECT_FALSE(Adverts()->ShowAdOffer(nullptr, Action<bool>(&m_scope, [&](bool result) { watched = result; })));
    ASSERT_TRUE(watched.has_value());
    EXPECT_EQ(m_completions.back().adOfferType, AdOfferTypes::NO_OFFER);
    EXPECT_EQ(m_completions.back().showResult, AdShowResult::NO_AD_AVAILABLE);
}

TEST_F(AdvertsJourney, SettingUpTheSpacesAgainKeepsTheOneWhoseAdvertIsUp) {
    LaunchWithAdverts();
    std::optional<bool> watched;
    WatchRewarded(watched);
    RunSeconds(1);
    // The address is compared because the space in use must remain the same object: the request in
    // progress still has to pay its caller through it.
    AdSpace* showing = Adverts()->GetAdSpace(AdOfferTypes::REWARDED);
    Adverts()->SetupAdSpaces();
    EXPECT_EQ(Adverts()->GetAdSpace(AdOfferTypes::REWARDED), showing);
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
    EXPECT_FALSE(Sound::IsMuted());
}

TEST_F(AdvertsJourney, AFailedFetchIsRetriedLaterAndBackOnlineAtOnce) {
    // Set before the launch, so that the very first fetch already fails.
    Network().SetBehaviour(AdNetwork::Format::REWARDED, {.load = Behaviour::Load::FAIL});
    LaunchReturning();
    SettleIn();
    WaitUntil(
        [] {
            return Adverts() && Adverts()->GetAdSpace(AdOfferTypes::REWARDED) &&
                   Adverts()->GetAdSpace(AdOfferTypes::REWARDED)->RetryCounter() == 2;
        },
        60);
    AdSpace& space = *Adverts()->GetAdSpace(AdOfferTypes::REWARDED);
    EXPECT_TRUE(TookError("Rewarded ad failed to load"));
    // The second retry waits 60 s: nothing is asked of the network meanwhile.
    const size_t asked = Network().RequestsMade().size();
    RunSeconds(50);
    EXPECT_EQ(Network().RequestsMade().size(), asked);
    // Restores the network's normal behaviour before the online event, or the fetch which that
    // event starts would fail too.
    Network().SetBehaviour(AdNetwork::Format::REWARDED, {});
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged, nullptr, true);
    // About 50 of the 60 seconds have passed, and this waits 3 more at most. The scheduled retry
    // is still some seconds off, so the load must come from the online event.
    WaitUntil([&] { return space.CurrentState() == AdSpace::AdStateType::READY; }, 3);
    // A successful load clears the count of retries.
    EXPECT_EQ(space.RetryCounter(), 0);
}

TEST_F(AdvertsJourney, NoAdvertIsFetchedBeforeThePlayerHasSettledInOrWithRewardedAdvertsSwitchedOff) {
    LaunchReturning();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    RunSeconds(40);
    for (const AdOfferTypes type : {AdOfferTypes::REWARDED, AdOfferTypes::INTERSTITIAL, AdOfferTypes::BANNER}) {
        // An empty time means that no advert of this type was ever prepared.
        EXPECT_FALSE(Adverts()->GetTimeAdWasLastPrepared(type).has_value());
    }
    // Has to come before SettleIn, which prepares every kind.
    Game::PlayerOptions().SetCustomOption(MiscGameDefines::OPTIONS_REWARDED_ADS, 0);
    SettleIn();
    // An interstitial becoming ready shows that fetching works, so the missing rewarded advert is
    // down to the option.
    WaitUntil([] { return Adverts()->IsReadyToShow(AdOfferTypes::INTERSTITIAL); }, 40);
    EXPECT_FALSE(Adverts()->IsReadyToShow(AdOfferTypes::REWARDED));
}

TEST_F(AdvertsJourney, ARewardedSlotWaitsForTheAnswerToItsOfferAndARefusalEndsIt) {
    LaunchWithAdverts();
    WaitUntil([] { return Adverts()->GetNextAdOffer("secondPearl") != nullptr; });
    for (const DialogResult answer : {DialogResult::NO, DialogResult::CANCEL, DialogResult::OK}) {
        SCOPED_TRACE(static_cast<int>(answer));
        WaitUntil([] { return Adverts()->GetNextAdOffer("secondPearl") != nullptr; }, 80);
        // Holds the reply function that the offer hands over, so the test can answer when it
        // chooses. The pointer is shared because the delegate's copy and the test must see the
        // same reply.
        auto respond = std::make_shared<Action<DialogResult>>();
        std::optional<bool> watched;
        // Runs the offer as a sequence and keeps its handle, which shows that the slot is still
        // waiting while the player has not answered.
        const SequenceHandle offer = Scheduler::Run(Adverts()->TryShowAdSlot(
            "secondPearl", Action<bool>(&m_scope, [&](bool result) { watched = result; }),
            AdProviderFeature::DoOfferDelegate(&m_scope, [respond](Action<DialogResult> reply) { *respond = reply; }),
            {}));
        RunSeconds(2);
        ASSERT_TRUE(*respond) << "the offer was put to the player";
        EXPECT_TRUE(offer.IsRunning()) << "no answer yet";
        EXPECT_FALSE(watched.has_value());
        (*respond)(answer);
        WaitUntil([&] { return watched.has_value() && !offer.IsRunning(); }, 10);
        // CANCEL counts as a refusal just like NO; only OK goes on to play the advert and pay.
        EXPECT_EQ(watched, answer == DialogResult::OK);
        if (answer != DialogResult::OK) EXPECT_EQ(m_completions.back().showResult, AdShowResult::OFFER_REFUSED);
        // The slot was pushed back when its offer was shown; the next round waits for it to come due again.
        EXPECT_EQ(Adverts()->GetNextAdOffer("secondPearl"), nullptr);
    }
}

TEST_F(AdvertsJourney, ARefusalOfTargetedAdvertsReachesEveryMediationNetwork) {
    LaunchWithAdverts();
    Adverts()->SetConsentTargettedAds(false);
    EXPECT_EQ(Network().MediationConsent("metadata", "gdpr.consent"), "false");
    // This key has the opposite sense to the consent above: refusing targeted adverts turns it on,
    // and agreeing turns it off again.
    EXPECT_EQ(Network().MediationConsent("metadata", "user.nonbehavioral"), "true");
    EXPECT_EQ(Network().MediationConsent("DTExchange", "ccpaString"), "1YYY");
    Adverts()->SetConsentTargettedAds(true);
    EXPECT_EQ(Network().MediationConsent("metadata", "user.nonbehavioral"), "false");
    EXPECT_EQ(Network().MediationConsent("AppLovin", "doNotSell"), "false");
}

}  // namespace
