// The return to normal play: what the player meets on coming back to the aquarium, at most one pop-up, and then the
// finishing step that gives control back.
#include "aquarium/Aquarium.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/offers/OfferManager.h"
#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UIDialogManager.h"

// Asks for the rewarded advert ahead of time, since SequenceNormalOffers shows one only if it is
// already loaded. Nothing is requested while adverts are suppressed, while the player is offline,
// or before onboarding has reached the advert point.
void GameStateHome::PrepareRewardedAdvert() {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    if (!adverts || m_suppressAdsOnNextEnterNormal || !Game::IsOnline() ||
        !Game::Onboarding().HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS)) {
        return;
    }
    const auto slot = adverts->GetNextAdOffer("aquariumRewarded");
    if (slot && slot->IsDue(Game::TimeManager().Now())) adverts->PrepareAd(AdOfferTypes::REWARDED);
}

// The checks run in order of precedence, and the first that applies ends the routine: league,
// onboarding point, clam prize, post, prize rollover, and last the offers. Moving a block changes
// what wins when several are due. prevState is taken by value because it is read again after
// several co_awaits, when a caller's string could be gone.
Sequence GameStateHome::SequenceEnterNormal(std::string prevState) {
    m_state.SetIsInTransition(true);
    Logging::LogIfDebug("Gifting - Sequence Enter Normal");
    if (m_uiHome) {
        m_uiHome->DisableOptionsButton();
        m_uiHome->DisableLowerPanelInput();
    }
    if (HasRewards()) {
        Logging::LogIfDebug("Gifting - Has Awards. m_sessionRewards.Count = {}", m_sessionRewards.GetNumRewards());
        // The wormhole and the scatter share the camera's x, so the fish part to either side of
        // the opening. They are told to hold where they are sent, and stay there until
        // ClearActiveFishMoveTargets below.
        m_aquarium->ShowAquariumWormhole(Game::Camera()->Position().x);
        m_fishControl->ScatterAll(Game::Camera()->Position().x, FishMovementControl::FishScatterType::HORIZONTAL);
        co_await HasAwardsSequence();
        m_aquarium->HideWormhole();
    }
    SubmitLeaderboardScores();
    if (CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>()) {
        // The check runs as its own scheduled sequence and is polled through its handle;
        // everything below waits until it has stopped running.
        const SequenceHandle check = Scheduler::Run(cloud->CoCheckForConflictOnCurrentRecord());
        co_await While([check] { return check.IsRunning(); });
    }
    // A dialog still open at this point must close first, so that no chat or state change starts
    // behind it. The lambda holds its own reference to the UI while it waits.
    if (const Ref<UI> ui = Game::Ui()) co_await While([ui] { return ui->DialogManager().IsDialogUp(); });

    const Ref<AchievementManager> achievements = Game::Achievements();
    // Only an arrival straight from the entry sequence with no achievement to acknowledge leaves
    // adverts possible. Coming back from EVENT_MACHINE, for instance, sets the flag, which
    // PrepareRewardedAdvert and SequenceNormalOffers both read.
    if ((achievements && achievements->NeedsCompletionAck()) || prevState != HomeState::ENTRY_SEQUENCE)
        m_suppressAdsOnNextEnterNormal = true;
    if (IsFullScreenCollection(prevState) && m_uiHome) m_uiHome->LowerSlidingPanel().SetTargetSubPanel(nullptr, {}, 0);
    if (const Ref<OfferManager> offers = Game::Offers(); offers && offers->PrizesState().ValidatePrizes()) {
        if (const Ref<::Volcano> volcano = PrizeVolcano()) volcano->UpdatePrizes();
    }
    m_aquarium->UpdatePlacementVisuals(false, nullptr);
    if (prevState == HomeState::EVENT_MACHINE && m_uiHome) m_uiHome->DismissLowerPanel();
    Game::Camera()->SetScrollLockHorizontal(NormalCameraHeight());
    co_await Game::Camera()->WaitForMoveToTarget();
    // Frees the fish from the targets they were holding and returns them to aquarium movement;
    // without this, scattered fish would stay where they were sent. It waits for the camera to
    // arrive first.
    m_fishControl->ClearActiveFishMoveTargets();

    // The clam says what onboarding left it to say; a chat keeps adverts away this time.
    while (std::optional<std::vector<ClamDialogManager::DialogLine>> postChat = Game::Onboarding().GetPostChat()) {
        m_suppressAdsOnNextEnterNormal = true;
        // A chat without lines is not spoken, yet it has already suppressed the adverts. The loop
        // asks again after each chat and ends only when onboarding returns no value.
        if (!postChat->empty()) co_await SequenceClamChat(std::move(*postChat));
    }
    const bool comingFromNormalGame = m_state.StatePrev() == HomeState::ENTRY_SEQUENCE;
    m_onboardingPoint = Game::Onboarding().GetNextAutotriggeredPoint().value_or("");
    // Must follow the chat loop, which may have just suppressed adverts. Coming before the league
    // sequence, it also gives the advert that time to load.
    PrepareRewardedAdvert();
    // The league sequence reports back through this flag, as awaiting it yields no result here.
    // Shared ownership keeps the flag valid for whichever coroutine lasts longer.
    const auto leagueTookOver = std::make_shared<bool>(false);
    co_await SequenceUpdateLeague(leagueTookOver);
    if (*leagueTookOver) {
        m_sequenceEntryRoutine = {};
        co_return;
    }
    if (!m_onboardingPoint.empty()) {
        // A local copy, so that the tests after the dialog still concern the point that was played
        // even if the member changes meanwhile.
        const std::string point = m_onboardingPoint;
        co_await HasClamDialog(point);
        // Control is given back here only if the point is none of these three and the dialog left
        // the home in NORMAL. After SHELLS, for instance, the routine ends without
        // FinishEntrySequence.
        if (point != OnboardingTriggers::SHELLS && point != OnboardingTriggers::MAILBOX_APPEAR &&
            point != OnboardingTriggers::MAILBOX_TUTORIAL && m_state.State() == HomeState::NORMAL) {
            co_await FinishEntrySequence(point);
        }
        if (point == OnboardingTriggers::MAILBOX_TUTORIAL) {
            m_state.SetIsInTransition(false);
            SetHomeState(HomeState::HERMEE_INTRODUCTION);
        }
        m_sequenceEntryRoutine = {};
        // An onboarding point uses up this visit: prizes, post and offers below are not looked at
        // until the routine runs again.
        co_return;
    }
    const Ref<OfferManager> offers = Game::Offers();
    if (offers && offers->GetClamPrize().IsReadyToOpen() &&
        Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN)) {
        SetHomeState(HomeState::CLAM_READY);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    // The post: a friend's present, the thank-you letter, and what the player's own gifts earned.
    GiftManager& gifts = Game::GiftManager();
    const bool mailboxKnown = Game::Onboarding().HasTriggered(OnboardingTriggers::MAILBOX_TUTORIAL);
    // With the mailbox known but gift links unsupported, a pending gift is passed over and the
    // routine goes on to the prizes and offers.
    if (mailboxKnown && gifts.HasPendingGifts() && gifts.SupportsGiftLinks()) {
        m_state.SetIsInTransition(false);
        SetHomeState(HomeState::HERMEE_READYFORGIFT);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    if (!mailboxKnown && gifts.HasPendingGifts()) {
        ShowPresentBeforeTheMailbox();
        // This routine only waits the dialog out. Processing the gift and resuming normal play
        // belong to the callback in ShowPresentBeforeTheMailbox.
        co_await While([] { return Game::Ui()->DialogManager().IsDialogUp(); });
        co_return;
    }
    if (gifts.SupportsGiftLinks() && gifts.ShouldShowThankYouMail()) {
        SetHomeState(HomeState::HERMEE_READYFORTHANKYOU);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    if (gifts.SupportsGiftLinks() && gifts.GetCachedRewardsToClaim() >= 1 && !gifts.HasPendingGifts()) {
        m_state.SetIsInTransition(false);
        Sound::StopMusic();
        SetHomeState(HomeState::HERMEE_READYFORKICKBACK);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    if (offers && offers->PrizesState().NeedsRolloverAck() &&
        Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN)) {
        Sound::StopMusic();
        SetHomeState(HomeState::PRIZEMACHINE_OPEN);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    // Reached only when nothing above took over. FinishEntrySequence follows whether or not an
    // offer was shown.
    co_await SequenceNormalOffers(comingFromNormalGame);
    co_await FinishEntrySequence("");
    m_sequenceEntryRoutine = {};
}

// Returns once the dialog is requested; the rest happens in the callback when the player answers.
void GameStateHome::ShowPresentBeforeTheMailbox() {
    // The dialog has only its OK button.
    Game::Ui()->DialogManager().ShowCustomDialog("dialogGiftPanelReceived",
                                                 {this, [this](DialogResult result) {
                                                      if (result != DialogResult::OK) return;
                                                      Logging::LogIfDebug("Gifting : Result is OK");
                                                      // The gifts are processed before the state is set
                                                      // again, because one still pending when
                                                      // SequenceEnterNormal next runs would bring up this
                                                      // same dialog.
                                                      Game::GiftManager().ProcessPendingGifts(true);
                                                      Logging::LogIfDebug("Gifting : Setting home state again");
                                                      // SequenceNormalOffers considers an advert only
                                                      // while this is NONE.
                                                      m_postAwardNavigation = PostAwardNavigationType::NONE;
                                                      SetHomeState(HomeState::NORMAL);
                                                      if (m_uiHome) m_uiHome->EnableLowerPanelInput();
                                                      ResetNormalState();
                                                  }});
}
