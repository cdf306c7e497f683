// The home screen's modes: what each sub-state of the home shows in the lower band, and the hooks that show the
// award, clam and mission-change panels and wait for them.

#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "aquarium/Aquarium.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/RectTransform.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "home/GameStateHome.h"
#include "home/ui/UIAwardPanel.h"
#include "home/ui/UIClamPanel.h"
#include "home/ui/UIHome.h"

#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"

#include "home/ui/UINoAdvertMissionChangePanel.h"
#include "home/ui/UIPrizeLaunchPanel.h"
#include "home/ui/UIUnblock.h"
#include "live/events/ui/UIEventPanel.h"
#include "services/adverts/UIAdvertMissionChangePanel.h"
#include "ui/UI.h"
#include "ui/buttons/UIButtonPelluna.h"

namespace {
bool IsPowerup(const std::string& id) {
    return id == "powerupMagnet" || id == "powerupMultiplier" || id == "powerupShield" || id == "powerupFrenzy";
}
}  // namespace

Sequence UIHome::ToNormalMode(std::string hint) {
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    if (!fishId.empty()) UpdateMission(fishId, false);
    m_lowerSlidingPanel.SetTargetSubPanel(m_mainPanel, {this, [this, hint] {
                                              if (!hint.empty()) ShowHint(hint);
                                          }});
    co_await While([this] { return m_lowerSlidingPanel.IsDismissing(); });
    ShowTopBar();
    co_await While([this] { return m_lowerSlidingPanel.IsTransitioning(); });
    // PENDING: AquariumBackground.ShowBackgroundPadding(false), with the aquarium's background.
}

// --- The prize machine ----------------------------------------------------------------------------------------------

void UIHome::ShowPrizePanel() {
    m_lowerSlidingPanel.SetTargetSubPanel(m_prizePanel->Owner(), {this, [this] {
                                              if (IsHomeState(GameStateHome::HomeState::PRIZEMACHINE) &&
                                                  Game::Onboarding().ShouldTrigger("prizeScreen"))
                                                  ShowHint("prizePlay");
                                          }});
    // Back at the machine after a play, the panel offers the next play, not the last one's launch button.
    m_prizePanel->ToMainButtons();
}

void UIHome::ToPrizeAwardMode() { m_prizePanel->Hide(); }
void UIHome::PrizeModeStartLaunch() { m_prizePanel->StartLaunch(); }
void UIHome::PrizeModeReadyToLaunch() { m_prizePanel->ReadyToLaunch(); }
void UIHome::PrizeModeToMainButtons() { m_prizePanel->ToMainButtons(); }

void UIHome::PrizeModeNewPrizes() {
    DismissLowerPanel();
    DismissTopBar();
}

void UIHome::OnClickedRefreshPrizes() {
    const int cost = Game::Offers()->GetPrizeMachineRefreshCost();
    if (!Game::Inventory()->CanAfford("GM", cost)) {
        // Its purchase deals with the shortfall.
        m_parent->UIPurchaseRefreshPrizes();
        return;
    }
    m_unblockPanel->SetRefreshInfo(cost);
    m_lowerSlidingPanel.SetTargetSubPanel(m_unblockPanel->Owner());
}

// --- The event machine ----------------------------------------------------------------------------------------------

void UIHome::ToEventMode() {
    ShowEventPanel();
    DismissTopBar();
}

void UIHome::ShowEventPanel() {
    m_lowerSlidingPanel.SetTargetSubPanel(m_eventPanel->Owner(), {this, &UIHome::ShowEventGoHint});
    m_eventPanel->SetInfo();
}

void UIHome::ShowEventGoHint() {
    if (Game::Onboarding().ShouldTrigger("eventGo")) ShowHint("eventGo");
}

void UIHome::ToEventLaunch() { m_eventPanel->ToEventLaunch(); }

void UIHome::HideEventPopup() { m_eventPanel->ShowEventPopup(false); }

// --- The collection -------------------------------------------------------------------------------------------------

void UIHome::ShowEditMode() {
    HideAllHints();
    DismissTopBar();
    m_evolving = false;
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) {
        collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::DECO);
        collection->CheckDecoHints();
    }
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel);
}

void UIHome::ToFishSelectMode() {
    HideAllHints();
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) {
        collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::FISH);
        collection->CheckFishHints();
    }
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, {this, [this] {
                                              if (Game::Onboarding().ShouldTrigger("profileScreen")) ShowHint("album");
                                          }});
}

void UIHome::ToProfileMode() {
    HideAllHints();
    HideFishCard(true);
    HideDecoCard(true);
    if (const Ref<UICollectionPanel> collection = CollectionPanel())
        collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::PROFILE);
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, {this, [] {
                                              OnboardingManagerPelluna& onboarding = Game::Onboarding();
                                              if (onboarding.ShouldTrigger("profileScreen"))
                                                  onboarding.AcknowledgePoint("profileScreen");
                                          }},
                                          0);
}

void UIHome::ToAchievementMode() {
    HideAllHints();
    if (const Ref<UICollectionPanel> collection = CollectionPanel())
        collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::ACHIEVEMENT);
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, {}, 0);
}

void UIHome::ToLeaguesMode() {
    HideAllHints();
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, {}, 0);
}

// --- Rocks and evolving ---------------------------------------------------------------------------------------------

void UIHome::ShowUnblockPanel() {
    m_upperSlidingPanel.SetTargetSubPanel(m_upperPanel->Owner());
    m_lowerSlidingPanel.SetTargetSubPanel(m_unblockPanel->Owner(), {this, [this] {
                                              const InventoryPelluna& inventory = *Game::Inventory();
                                              if (IsHomeState(GameStateHome::HomeState::CLEAR_BLOCKER) &&
                                                  inventory.GetOwnedItemsByClass("decoSlot").empty() &&
                                                  inventory.CanAfford("GM", inventory.GetDecoSlotCost()) &&
                                                  inventory.GetNumLargeDecos() > 0)
                                                  ShowHint("decoClearBlocker");
                                          }});
}

void UIHome::SetSelectedBlocker(Ref<AquariumPlacement> placement) {
    if (!placement) {
        m_unblockPanel->SetUnblockInfo(nullptr);
        return;
    }
    ShowUnblockPanel();
    DisableOptionsButton();
    if (m_unblockPanel->Selected().Get() == placement.Get()) return;
    m_unblockPanel->SetUnblockInfo(placement);
    if (const Ref<Aquarium> aquarium = m_parent->GetAquarium()) {
        if (placement->GetPlacementType() == AquariumPlacementType::LARGE)
            aquarium->ShowDecoSelector(AquariumPlacementType::LARGE, 0.3f);
        aquarium->MoveDecoSelector(placement->Owner());
    }
}

void UIHome::OnClickedUnblock() {
    if (IsHomeState(GameStateHome::HomeState::PRIZEMACHINE)) {
        m_parent->UIPurchaseRefreshPrizes();
        return;
    }
    if (m_unblockPanel->Selected() && m_unblockPanel->Item()) {
        // PENDING: GameStateHome.UIPurchaseUnblockDeco, with the aquarium's rocks.
    }
}

void UIHome::OnClickedCloseUnblockPanel() {
    if (m_unblockPanel->Owner()->ActiveInHierarchy()) m_parent->UIToPreviousState();
}

void UIHome::ShowEvolvePanel(std::shared_ptr<OwnedItem> item) {
    m_lowerSlidingPanel.SetTargetSubPanel(m_evolvePanel);
    if (const Ref<UIEvolve> evolve = m_evolvePanel->GetComponent<UIEvolve>()) evolve->SetEvolveInfo(std::move(item));
}

void UIHome::OnClickedEvolvePurchase() {
    if (!IsHomeState(GameStateHome::HomeState::EVOLVE) || m_evolving) return;
    // Set before buying, so that a press while the purchase runs does nothing; every answer but success clears it.
    m_evolving = true;
    m_parent->UIPurchaseEvolveDeco();
}

void UIHome::OnEvolvePurchaseResult(const PurchaseResult& result) {
    if (!result.IsSuccessful()) m_evolving = false;
}

void UIHome::OnClickedCloseEvolvePanel() {
    if (IsHomeState(GameStateHome::HomeState::EVOLVE) && m_evolvePanel->ActiveInHierarchy())
        m_parent->UIToPreviousState();
}

Sequence UIHome::StartEvolveSequence(std::shared_ptr<OwnedItem> /*item*/, Ref<SceneObject> /*decoButton*/,
                                     std::vector<Ref<SceneObject>> /*placed*/) {
    // PENDING: the cards gather from the aquarium and the deco button into the next tier, with the decoration panel
    // (UIDecoPanel, UIDecoButton) and the evolve purchase.
    m_evolving = false;
    co_return;
}

Ref<SceneObject> UIHome::MakeItemEvolveCard(std::shared_ptr<OwnedItem> /*item*/, Ref<SceneObject> /*decoButton*/,
                                            Vec3 /*position*/) {
    // PENDING: a copy of the deco button's card, with the decoration panel.
    return nullptr;
}

Ref<UICollectionPanel> UIHome::CollectionPanel() const {
    return m_collectionPanel ? m_collectionPanel->GetComponent<UICollectionPanel>() : nullptr;
}

void UIHome::SetSetInfo(ItemSet* set) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->SetSetInfo(set);
}

void UIHome::SetFishPanelInfo(Ref<Fish> fish) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->FishPanel()->SetInfo(fish);
}

void UIHome::SetDecoPanelInfo(std::shared_ptr<OwnedItem> item) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->DecoPanel()->SetInfo(item, true);
}

void UIHome::UpdateDecoPanel(const std::vector<std::shared_ptr<OwnedItem>>& decorations, Ref<Aquarium> aquarium,
                             bool resetScroll) {
    const Ref<UICollectionPanel> collection = CollectionPanel();
    if (!collection) return;
    collection->DecoPanel()->UpdateItems(&decorations, aquarium);
    if (resetScroll) collection->DecoPanel()->ResetScroll();
}

void UIHome::SetFishPanelSetSlot(Vec2 position) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->FishPanel()->SetFishPanelSetSlot(position);
}

void UIHome::SetFishPanelSlotClear() {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->FishPanel()->SetFishPanelSlotClear();
}

void UIHome::CloseDecoCards(bool instant) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->DecoPanel()->CloseAllStacks(instant);
    HideDecoCard(instant);
}

void UIHome::ShowDecoCard(std::shared_ptr<OwnedItem> item, bool setHideDelay) {
    if (const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco()) card->ShowCard(std::move(item), setHideDelay);
}

bool UIHome::IsDecoCardShowing() const {
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    return card && card->IsOn();
}

void UIHome::HideDecoCard(bool fast) {
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    // A card that has only just come up stays, so that the tap that raised it cannot also take it away.
    if (!card || card->IsHideDelay()) return;
    const Ref<UICollectionPanel> collection = CollectionPanel();
    if (fast) {
        card->TurnOff();
        if (collection) {
            collection->DecoPanel()->CloseAllStacks(true);
            collection->ToggleEvButtonActive(false);
        }
    } else {
        card->HideCard();
        if (collection) {
            collection->DecoPanel()->CloseAllStacks(false);
            collection->ToggleEvolveButton(false, nullptr);
        }
    }
}

void UIHome::HideFishCard(bool fast) {
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    if (!card) return;
    if (fast)
        card->TurnOff();
    else
        card->HideCard();
}

void UIHome::ShowAchievementToastPanel(AchievementInstance* achievement) {
    if (!achievement || !m_achievementToast) return;
    m_achievementToast->Owner()->SetActive(true);
    m_achievementToast->Init(*achievement);
    const bool upsideDown =
        achievement->Definition()->AchievementType() == AchievementDefinition::ACHIEVEMENT_TYPE::PLAY_UPSIDE_DOWN;
    m_achievementToast->Owner()->SetLocalEulerAngles({0, 0, upsideDown ? 180.0f : 0.0f});
    m_achievementToast->ShowPanel();
}

void UIHome::HideAchievementToastPanel() {
    if (m_achievementToast) m_achievementToast->HideToastPanel();
}

bool UIHome::IsAchievementToastShowing() const {
    return m_achievementToast && m_achievementToast->Owner()->ActiveInHierarchy() && m_achievementToast->Enabled();
}

// --- Awards and offers ----------------------------------------------------------------------------------------------

Sequence UIHome::ShowAwardPanel(AwardRecord award, const CatalogItemDefinition* offer, Vec2 position,
                                Action<bool> advertResult) {
    switch (award.awardType) {
        case AwardType::CURRENCY:
        case AwardType::ADVERT_CURRENCY:
        case AwardType::GO_ONLINE:
            // The counters stay in sight while the award counts into them.
            ShowTopBar();
            DisableOptionsButton();
            DismissLowerPanel();
            break;
        default:
            DismissTopBar();
            if (IsPowerup(award.identifier)) DismissLowerPanel();
            break;
    }
    co_await m_awardPanel->ShowAward(award, offer, position, std::move(advertResult));
    m_awardPanel->Hide();
}

Sequence UIHome::ShowAquariumExpand() {
    co_await m_awardPanel->ShowAquariumExpansion();
    m_awardPanel->Hide();
}

Sequence UIHome::ClamShowSecondOffer(Action<bool> advertResult) {
    co_await m_awardPanel->ShowSecondClamOffer(std::move(advertResult));
    m_awardPanel->Hide();
}

Sequence UIHome::ShowDiscordPanel() {
    m_lowerSlidingPanel.SetTargetSubPanel(m_discordPanel);
    co_await m_awardPanel->ShowDiscordOffer();
}

void UIHome::ShowAdPanel() { m_lowerSlidingPanel.SetTargetSubPanel(m_adPanel); }

bool UIHome::IsAwardPanelShowing() const { return m_awardPanel->IsShowing(); }

Vec2 UIHome::GetAwardCardPosition() const { return m_awardPanel->GetCardPos(); }

// --- The clam -------------------------------------------------------------------------------------------------------

void UIHome::ShowClamReady() {
    m_lowerSlidingPanel.SetTargetSubPanel(nullptr);
    m_clamPanel->ShowOpenInfo();
}

Sequence UIHome::SequenceClamChat(std::vector<ClamDialogManager::DialogLine> lines) {
    m_clamPanel->Show();
    co_await m_clamPanel->DoClamChat(std::move(lines));
}

void UIHome::ClamOpenSequencePick() { m_clamPanel->ToPick(); }

void UIHome::ClamPanelClear() { m_clamPanel->Hide(); }

void UIHome::HideClamPanel() { m_clamPanel->Hide(); }

// --- Mission changes ------------------------------------------------------------------------------------------------

void UIHome::ShowAdNewMissionPanel(const std::string& fishId,
                                   std::shared_ptr<AdOfferTimingConfig::TimingSlot> timingSlot) {
    if (m_adReplaceMissionPanel) m_adReplaceMissionPanel->ShowPanel(fishId, std::move(timingSlot));
}

void UIHome::ShowNoAdNewMissionPanel(const std::string& fishId) {
    m_noAdReplaceMissionpanel->Owner()->SetActive(true);
    m_noAdReplaceMissionpanel->ShowPanel(fishId);
}

void UIHome::HideNoAdNewMissionPanel() {
    if (m_noAdReplaceMissionpanel->Owner()->ActiveSelf()) m_noAdReplaceMissionpanel->HideAdPanel();
}

void UIHome::HideAdNewMissionPanel() {
    if (m_adReplaceMissionPanel && m_adReplaceMissionPanel->Owner()->ActiveSelf()) m_adReplaceMissionPanel->HideAdPanel();
}

void UIHome::OnPressedMissionChange(bool noAdverts) {
    m_isSwappingMission = true;
    if (noAdverts) {
        m_noAdReplaceMissionpanel->OnStartLoading();
    } else if (m_adReplaceMissionPanel) {
        m_adReplaceMissionPanel->OnStartLoading();
    }
    DismissLowerPanel();
    m_optionsButton->Disable();
}

void UIHome::OnCompleteMissionSwap() {
    ShowLowerPanel();
    m_optionsButton->Enable();
    m_isSwappingMission = false;
}
