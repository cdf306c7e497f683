// The return to normal play: what the player meets on coming back to the aquarium, at most one pop-up, and then the
// finishing step that gives control back.
#include "framework/diagnostics/Logging.h"
#include "aquarium/Aquarium.h"
#include "economy/offers/OfferManager.h"
#include "engine/sequence/Scheduler.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "home/GameStateHome.h"
#include "minigames/achievements/AchievementManager.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "ui/OrvexUI.h"
#include "ui/UI.h"

void GameStateHome::PrepareRewardedAdvert() {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    if (!adverts || m_suppressAdsOnNextEnterNormal || !Game::IsOnline() ||
        !Game::Onboarding().HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS)) {
        return;
    }
    const auto slot = adverts->GetNextAdOffer("postGameRewarded");
    if (slot && slot->IsDue(Game::TimeManager().Now())) adverts->PrepareAd(AdOfferTypes::REWARDED);
}

Sequence GameStateHome::SequenceEnterNormal(std::string prevState) {
    m_state.SetIsInTransition(true);
    Logging::LogIfDebug("Gifting - Sequence Enter Normal");
    if (m_uiHome) {
        m_uiHome->DisableOptionsButton();
        m_uiHome->DisableLowerPanelInput();
    }
    if (HasRewards()) {
        Logging::LogIfDebug("Gifting - Has Awards. m_sessionRewards.Count = {}", m_sessionRewards.GetNumRewards());
        m_aquarium->ShowAquariumWormhole(Game::Camera()->Position().x);
        m_fishControl->ScatterAll(Game::Camera()->Position().x, FishMovementControl::FishScatterType::HORIZONTAL);
        co_await HasAwardsSequence();
        m_aquarium->HideWormhole();
    }
    SubmitLeaderboardScores();
    if (CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>()) {
        const SequenceHandle check = Scheduler::Run(cloud->CoCheckForConflictOnCurrentRecord());
        co_await While([check] { return check.IsRunning(); });
    }
    if (const Ref<UI> ui = Game::Ui()) co_await While([ui] { return ui->DialogManager().IsDialogUp(); });

    const Ref<AchievementManager> achievements = Game::Achievements();
    if ((achievements && achievements->NeedsCompletionAck()) || prevState != HomeState::ENTRY_SEQUENCE)
        m_suppressAdsOnNextEnterNormal = true;
    // PENDING: the lower panel emptied after a full-screen page, the prize display refreshed and the placement
    // visuals hidden, with the home screen and the aquarium.
    if (prevState == HomeState::EVENT_MACHINE && m_uiHome) m_uiHome->DismissLowerPanel();
    Game::Camera()->SetScrollLockHorizontal(CAMERA_OFFSET_NORMAL);
    co_await Game::Camera()->WaitForMoveToTarget();
    m_fishControl->ClearActiveFishMoveTargets();

    // PENDING: the clam says the post-chats that onboarding queued (`SequenceClamChat`), with the clam's chats.
    // PENDING: a point with neither a clam dialogue nor a hint of the home screen yet is passed over, until every
    // point has one of the two; until then it is only noted.
    m_onboardingPoint = Game::Onboarding()
                            .GetNextAutotriggeredPoint([this](const std::string& point) {
                                return point == OnboardingTriggers::MAILBOX_TUTORIAL ||
                                       (m_clamDialog && m_clamDialog->GetHintDialog(point));
                            })
                            .value_or("");
    PrepareRewardedAdvert();
    // PENDING: the league piece brought up to date, with the leagues.
    if (!m_onboardingPoint.empty()) {
        const std::string point = m_onboardingPoint;
        co_await HasClamDialog(point);
        if (point != OnboardingTriggers::SHELLS && point != OnboardingTriggers::MAILBOX_APPEAR &&
            point != OnboardingTriggers::MAILBOX_TUTORIAL && m_state.State() == HomeState::NORMAL) {
            co_await FinishEntrySequence(point);
        }
        if (point == OnboardingTriggers::MAILBOX_TUTORIAL) {
            m_state.SetIsInTransition(false);
            SetHomeState(HomeState::HERMEE_INTRODUCTION);
        }
        m_sequenceEntryRoutine = {};
        co_return;
    }
    const Ref<OfferManager> offers = Game::Offers();
    if (offers && offers->GetClamPrize().IsReadyToOpen() && Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN)) {
        SetHomeState(HomeState::CLAM_READY);
        m_sequenceEntryRoutine = {};
        co_return;
    }
    // PENDING: the hermit's scenes, a received gift, the prize machine's new prizes, and the go-online, advert and
    // community offers, with the mailbox, gifting, the prize machine and adverts.
    co_await FinishEntrySequence("");
    m_sequenceEntryRoutine = {};
}
