// The home screen's modes: what each sub-state of the home shows in the lower band, and the hooks that show the
// award, clam and mission-change panels and wait for them.

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"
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
#include "home/ui/UIFishMissionTip.h"
#include "home/ui/UIHome.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"

#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"

#include <fmt/format.h>
#include "economy/catalog/ItemExtensions.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCamera.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/ui/UINoAdvertMissionChangePanel.h"
#include "home/ui/UIPrizeLaunchPanel.h"
#include "home/ui/UIUnblock.h"
#include "live/events/ui/UIEventPanel.h"
#include "services/adverts/UIAdvertMissionChangePanel.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/particles/ParticleManager.h"

namespace {
// The exact ids whose award makes ShowAwardPanel send the lower band away as well. A powerup
// missing from this list is treated as an ordinary award there, and the band stays where it is.
bool IsPowerup(const std::string& id) {
    return id == "powerupMagnet" || id == "powerupMultiplier" || id == "powerupShield" || id == "powerupFrenzy";
}
}  // namespace

// Ends when the main buttons have come up, or as soon as another panel becomes the band's target.
// The hint is taken by value because the sequence goes on after the call that started it has
// returned.
Sequence UIHome::ToNormalMode(std::string hint) {
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    if (!fishId.empty()) UpdateMission(fishId, false);
    // Many points were only the clam's chat or a dialog, and have no bubble here.
    const bool hasBubble = !hint.empty() && m_hints && m_hints->Find(hint);
    // The lambda holds copies of the hint and the flag, not references, since the band may run it
    // after this sequence has ended. The bubble is raised from there, so it does not point at
    // buttons that are still away.
    m_lowerSlidingPanel.SetTargetSubPanel(m_mainPanel, {this, [this, hint, hasBubble] {
                                                            if (hasBubble) ShowHint(hint);
                                                        }});
    // A tap on the band as it comes up may send it away again, as GO does: then it never arrives.
    const auto comingUp = [this] { return m_lowerSlidingPanel.TargetPanel().Get() == m_mainPanel.Get(); };
    co_await While([this, comingUp] { return comingUp() && m_lowerSlidingPanel.IsDismissing(); });
    // The top bar returns between the two waits: after the outgoing panel has gone, but without
    // waiting for the main buttons to finish rising.
    ShowTopBar();
    co_await While([this, comingUp] { return comingUp() && m_lowerSlidingPanel.IsTransitioning(); });
    if (const Ref<AquariumBackground> background = GameStateHome::GetAquariumBackground())
        background->ShowBackgroundPadding(false);
}

// --- The prize machine ----------------------------------------------------------------------------------------------

void UIHome::ShowPrizePanel() {
    // The state is tested inside the callback because the player may have left the machine between
    // the request and the panel's arrival.
    m_lowerSlidingPanel.SetTargetSubPanel(
        m_prizePanel->Owner(),
        {this, [this] {
             if (IsHomeState(GameStateHome::HomeState::PRIZEMACHINE) && Game::Onboarding().ShouldTrigger("prizeScreen"))
                 ShowHint("prizePlay");
         }});
    // Back at the machine after a play, the panel offers the next play, not the last one's launch button.
    m_prizePanel->ToMainButtons();
}

// Only the panel inside the band is told to hide; the band keeps its target.
void UIHome::ToPrizeAwardMode() { m_prizePanel->Hide(); }
void UIHome::PrizeModeStartLaunch() { m_prizePanel->StartLaunch(); }
void UIHome::PrizeModeReadyToLaunch() { m_prizePanel->ReadyToLaunch(); }
void UIHome::PrizeModeToMainButtons() { m_prizePanel->ToMainButtons(); }

void UIHome::PrizeModeNewPrizes() {
    DismissLowerPanel();
    DismissTopBar();
}

// The refresh offer borrows the unblock panel. Its button therefore arrives at OnClickedUnblock,
// which tells a refresh from a rock by the home's state.
void UIHome::OnClickedRefreshPrizes() {
    const int cost = Game::Offers()->GetPrizeMachineRefreshCost();
    if (!Game::Inventory()->CanAfford("GM", cost)) {
        // Its purchase deals with the shortfall.
        m_parent->UIPurchaseRefreshPrizes();
        return;
    }
    // The price is filled in before the panel becomes the target, so that it does not rise with a
    // rock's details on it.
    m_unblockPanel->SetRefreshInfo(cost);
    m_lowerSlidingPanel.SetTargetSubPanel(m_unblockPanel->Owner());
}

// --- The event machine ----------------------------------------------------------------------------------------------

void UIHome::ToEventMode() {
    // ShowEventPanel leaves the top bar as it is, so a caller that wants the bar gone must come
    // through here.
    ShowEventPanel();
    DismissTopBar();
}

void UIHome::ShowEventPanel() {
    m_lowerSlidingPanel.SetTargetSubPanel(m_eventPanel->Owner(), {this, &UIHome::ShowEventGoHint});
    m_eventPanel->SetInfo();
}

// Serves as the event panel's arrival callback. It only asks whether the point is due and does not
// acknowledge it.
void UIHome::ShowEventGoHint() {
    if (Game::Onboarding().ShouldTrigger("eventGo")) ShowHint("eventGo");
}

void UIHome::ToEventLaunch() { m_eventPanel->ToEventLaunch(); }

void UIHome::HideEventPopup() { m_eventPanel->ShowEventPopup(false); }

// --- The collection -------------------------------------------------------------------------------------------------

void UIHome::ShowCollectionPanel(UICollectionPanel::CollectionSubPanel page, Action<> onSwitched) {
    using Page = UICollectionPanel::CollectionSubPanel;
    // Old hints go before anything moves. Hints raised by `onSwitched`, or by a caller after this
    // returns, are therefore not wiped by it.
    HideAllHints();
    // Without the collection component no page is filled, but the band still moves and still
    // receives the callback.
    const Ref<UICollectionPanel> collection = CollectionPanel();
    // The full-screen pages switch at once, and are filled once they stand; the others are filled and slide up.
    if (page == Page::PROFILE || page == Page::ACHIEVEMENT || page == Page::LEAGUES) {
        // The final 0 makes the switch immediate, which is why filling can follow it here.
        // `onSwitched` is moved from in both paths, so this path has to return before it reaches
        // the second move.
        m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, std::move(onSwitched), 0);
        if (collection) collection->ShowSubPanel(page);
        return;
    }
    if (collection) collection->ShowSubPanel(page);
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel, std::move(onSwitched));
}

void UIHome::ShowEditMode() {
    HideAllHints();
    DismissTopBar();
    // A flag left up by an earlier evolution would make OnClickedEvolvePurchase ignore every
    // press, so entering edit mode clears it.
    m_evolving = false;
    ShowCollectionPanel(UICollectionPanel::CollectionSubPanel::DECO,
                        {this, [this] {
                             if (const Ref<UICollectionPanel> collection = CollectionPanel())
                                 collection->CheckDecoHints();
                         }});
}

void UIHome::ToFishSelectMode() {
    // ShowCollectionPanel hides every hint, so it has to run before CheckFishHints below; in the
    // other order the page's new hints would vanish at once.
    ShowCollectionPanel(UICollectionPanel::CollectionSubPanel::FISH,
                        {this, [this] {
                             if (Game::Onboarding().ShouldTrigger("profileScreen")) ShowHint("album");
                         }});
    // The fish page's own hints come with the page, before a fish is chosen on it.
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->CheckFishHints();
}

void UIHome::ToProfileMode() {
    // The cards go first, so that they never stand over the page.
    HideFishCard(true);
    HideDecoCard(true);
    ShowCollectionPanel(UICollectionPanel::CollectionSubPanel::PROFILE,
                        {this, [] {
                             // The point is acknowledged from the page's callback and not on the
                             // tap. The same point gates the "album" hint of ToFishSelectMode.
                             OnboardingManagerPelluna& onboarding = Game::Onboarding();
                             if (onboarding.ShouldTrigger("profileScreen"))
                                 onboarding.AcknowledgePoint("profileScreen");
                         }});
}

void UIHome::ToAchievementMode() { ShowCollectionPanel(UICollectionPanel::CollectionSubPanel::ACHIEVEMENT, {}); }

void UIHome::ToLeaguesMode() { ShowCollectionPanel(UICollectionPanel::CollectionSubPanel::LEAGUES, {}); }

// --- Rocks and evolving ---------------------------------------------------------------------------------------------

void UIHome::ShowUnblockPanel() {
    // The offer takes the band: a lesson about one of its buttons would point at nothing.
    HideAllHints();
    m_upperSlidingPanel.SetTargetSubPanel(m_upperPanel->Owner());
    m_lowerSlidingPanel.SetTargetSubPanel(m_unblockPanel->Owner(),
                                          {this, [this] {
                                               // The lesson needs all four conditions: the home is
                                               // still clearing a rock, no slot has been bought
                                               // yet, the player can pay for one, and there is a
                                               // large decoration to put there. A player who
                                               // already owns one "decoSlot" item, for example,
                                               // sees the offer without the hint.
                                               const InventoryPelluna& inventory = *Game::Inventory();
                                               if (IsHomeState(GameStateHome::HomeState::CLEAR_BLOCKER) &&
                                                   inventory.GetOwnedItemsByClass("decoSlot").empty() &&
                                                   inventory.CanAfford("GM", inventory.GetDecoSlotCost()) &&
                                                   inventory.GetNumLargeDecos() > 0)
                                                   ShowHint("decoClearBlocker");
                                           }});
}

void UIHome::SetSelectedBlocker(Ref<AquariumPlacement> placement) {
    // Null empties the panel's details but does not move the band, so the caller chooses what to
    // show next.
    if (!placement) {
        m_unblockPanel->SetUnblockInfo(nullptr);
        return;
    }
    ShowUnblockPanel();
    DisableOptionsButton();
    // A second tap on the same rock brings the panel up again but leaves its details and the
    // selector alone.
    if (m_unblockPanel->Selected().Get() == placement.Get()) return;
    m_unblockPanel->SetUnblockInfo(placement);
    if (const Ref<Aquarium> aquarium = m_parent->GetAquarium()) {
        // For a large placement the selector is first shown in its large form and then moved; for
        // any other type it is only moved.
        if (placement->GetPlacementType() == AquariumPlacementType::LARGE)
            aquarium->ShowDecoSelector(AquariumPlacementType::LARGE, 0.3f);
        aquarium->MoveDecoSelector(placement->Owner());
    }
}

// One button serves two offers. At the prize machine it buys the refresh; elsewhere it needs both
// a selected rock and an item to buy, and a press without either does nothing.
void UIHome::OnClickedUnblock() {
    if (IsHomeState(GameStateHome::HomeState::PRIZEMACHINE)) {
        m_parent->UIPurchaseRefreshPrizes();
        return;
    }
    if (m_unblockPanel->Selected() && m_unblockPanel->Item()) m_parent->UIPurchaseUnblockDeco(m_unblockPanel->Item());
}

// The test keeps a press that arrives after the panel has gone from stepping back a second state.
void UIHome::OnClickedCloseUnblockPanel() {
    if (m_unblockPanel->Owner()->ActiveInHierarchy()) m_parent->UIToPreviousState();
}

void UIHome::ShowEvolvePanel(std::shared_ptr<OwnedItem> item) {
    m_lowerSlidingPanel.SetTargetSubPanel(m_evolvePanel);
    if (const Ref<UIEvolve> evolve = m_evolvePanel->GetComponent<UIEvolve>()) evolve->SetEvolveInfo(std::move(item));
}

void UIHome::OnClickedEvolvePurchase() {
    // Beyond the state test, the flag blocks presses for the whole purchase and the animation
    // after it, not just for the first moment.
    if (!IsHomeState(GameStateHome::HomeState::EVOLVE) || m_evolving) return;
    // Set before buying, so that a press while the purchase runs does nothing; every answer but success clears it.
    m_evolving = true;
    m_parent->UIPurchaseEvolveDeco();
}

void UIHome::OnEvolvePurchaseResult(const PurchaseResult& result) {
    // On success the flag stays up. StartEvolveSequence lowers it when the new decoration is on
    // the panel, or when it gives up early.
    if (!result.IsSuccessful()) m_evolving = false;
}

void UIHome::OnClickedCloseEvolvePanel() {
    if (IsHomeState(GameStateHome::HomeState::EVOLVE) && m_evolvePanel->ActiveInHierarchy())
        m_parent->UIToPreviousState();
}

// `item` is the result of the merge, not one of the copies. Three slots are always aimed for: with
// one entry in `placed`, one card flies from the aquarium to slot 0, `p` becomes 1, and the strip
// supplies the cards for slots 1 and 2.
Sequence UIHome::StartEvolveSequence(std::shared_ptr<OwnedItem> item, Ref<SceneObject> decoButton,
                                     std::vector<Ref<SceneObject>> placed) {
    // Three copies become one of the next tier: the placed ones leave the aquarium as cards, the rest come out of the
    // strip, and the three gather into the new card.
    DismissTopBar();
    co_await Seconds(1);
    const Ref<UICollectionPanel> collection = CollectionPanel();
    const Ref<UIDecoPanel> decoPanel = collection ? collection->DecoPanel() : nullptr;
    // Slots 0 to 2 are indexed below without a further check, so fewer than three must stop here.
    // The flag is lowered on this way out too, or the evolve button would stay dead.
    if (!item || !decoPanel || decoPanel->EvolvePositions().size() < 3) {
        m_evolving = false;
        co_return;
    }
    const OwnedItemPtr& next = item;
    // The tier of the copies that are used up, one below the result and never under 0: a result of
    // tier 2 gives 1, and one of tier 0 stays at 0.
    const int tier = std::max(next->Tier() - 1, 0);
    const OwnedItemPtr merged =
        Game::Inventory()->GetOwnedItem(ItemExtensions::GetTieredItemId(next->GetCatalogItem(), tier));
    // The flying cards wear the lower tier's picture if the inventory still returns that item, and
    // the new item's picture if it does not.
    const OwnedItemPtr cardItem = merged ? merged : next;
    ShowLowerPanel();
    collection->ShowSubPanel(UICollectionPanel::CollectionSubPanel::DECO);
    m_lowerSlidingPanel.SetTargetSubPanel(m_collectionPanel);
    collection->SetSetInfo(ItemExtensions::GetSet(next));
    const bool small = ItemExtensions::GetPlacementType(next) == AquariumPlacementType::SMALL;
    const std::vector<Ref<RectTransform>>& slots = decoPanel->EvolvePositions();
    // Reads the slot's place afresh on each call. The band may still be sliding up with the slots
    // on it, so a position stored here would go stale.
    const auto slot = [&](int p) { return slots[static_cast<size_t>(p)]->Owner()->Position(); };

    std::vector<Ref<SceneObject>> cards;
    int p = 0;
    for (const Ref<SceneObject>& deco : placed) {
        // `p` counts filled slots, not entries of `placed`. A lost decoration or a failed card
        // uses up no slot, and entries after the third card are skipped here but still destroyed
        // at the end.
        if (!deco || p > 2) continue;
        m_parent->SetCameraTarget(deco->Position2D(), true);
        const Ref<GameCamera> camera = Game::Camera();
        // Holds until the camera has come near the decoration's height. The decoration is tested
        // first inside the condition because it may be destroyed while the camera travels, and the
        // wait must then end without reading its position.
        co_await While([&] {
            return deco && std::abs(camera->Position().y - deco->Position().y) > camera->GetScreenBounds().width;
        });
        co_await Seconds(0.25f);
        // Other code can run during each wait, so the handle is tested again before the tweens use
        // it.
        if (!deco) continue;
        // The rise and the shrink take 0.4 s, while the waits that follow add up to 0.05 + 0.3 =
        // 0.35 s. The card thus starts to grow just before the decoration has vanished, with no
        // empty moment between them.
        Tween::MoveY(deco, deco->Position().y + 1, 0.4f).Ease(EaseType::IN_QUINT);
        Tween::Scale(deco, Vec3(0), 0.4f).Ease(EaseType::IN_BACK).Overshoot(3);
        co_await Seconds(0.05f);
        Sound::Play(small ? "decoSmallRemove" : "decoLargeRemove");
        co_await Seconds(0.3f);
        const Vec3 at = deco ? deco->Position() : Vec3(0);
        // `at` is a point of the aquarium, while cards live on the screen's canvas, so it has to
        // be converted. The particles below take the aquarium point itself.
        const Ref<SceneObject> card = MakeItemEvolveCard(cardItem, decoButton, AquariumToHud(at));
        if (!card) continue;
        cards.push_back(card);
        Tween::Scale(card, Vec3(1), 0.4f).From(Vec3(0)).Ease(EaseType::OUT_EXPO);
        Game::Particles()->Spawn("decoToCard", Vec3(Vec2(at), 0));
        Sound::Play("pearlSpin");
        // The last argument climbs with the slot: 1, 1.25, 1.5. The strip's loop below uses the
        // same formula, so the run of three sounds stays unbroken however many copies came from
        // the aquarium.
        Sound::Play("marimbaHit", 0.3f, 1 + 0.25f * static_cast<float>(p));
        co_await Seconds(0.2f);
        Tween::Move(card, slot(p), 0.2f);
        co_await Seconds(0.2f);
        // The tween aimed at where the slot stood when it began. If the band has moved since then,
        // this puts the card on the slot's present place.
        card->SetPosition(slot(p));
        Sound::Play("uiCardAppear");
        co_await Seconds(0.1f);
        ++p;
    }
    co_await Seconds(0.5f);
    const Ref<UIDecoButton> button = decoButton ? decoButton->GetComponent<UIDecoButton>() : nullptr;
    // Carries on from the `p` that the aquarium's copies reached, and does not run at all if they
    // filled all three slots.
    for (; p <= 2; ++p) {
        // The zero vector makes the card start on the strip's button. A null card means that the
        // button or the item is missing, which another try would not change, so the loop ends and
        // the cards made so far go on.
        const Ref<SceneObject> card = MakeItemEvolveCard(cardItem, decoButton, Vec3(0));
        if (!card) break;
        cards.push_back(card);
        Tween::Move(card, slot(p), 0.4f).Ease(EaseType::IN_CUBIC);
        co_await Seconds(0.4f);
        Sound::Play("uiCardAppear");
        Sound::Play("marimbaHit", 0.3f, 1 + 0.25f * static_cast<float>(p));
        if (button) button->UpdateCardCount();
        co_await Seconds(0.1f);
    }

    co_await Seconds(0.2f);
    Sound::Play("wormholeSpiral");
    const float middle = Owner()->Position().x;
    for (const Ref<SceneObject>& card : cards) {
        if (!card) continue;
        // The cards first spread from the centre and then rush in. Cards at local x of -100, 0 and
        // 100 drift to -130, 0 and 130 over 0.8 s before the delayed call sends them to the
        // middle.
        Tween::MoveLocalX(card, card->LocalPosition().x * 1.3f, 0.8f).Ease(EaseType::OUT_EXPO);
        // The delayed call needs its own handle, because the loop's `card` is only a reference
        // into `cards`. It tests the handle when it runs, as the card may be gone by then.
        const Ref<SceneObject> moving = card;
        Tween::DelayedCall(
            card, 0.8f, Action<>(this, [moving, middle] {
                if (moving) Tween::Move(moving, Vec3(middle, moving->Position().y, 0), 0.2f).Ease(EaseType::IN_CUBIC);
            }));
    }
    Game::Particles()->Spawn("evolveCombineAura", slot(1));
    // Matches the movement above: 0.8 s of spreading and 0.2 s of closing in. A shorter wait would
    // destroy the cards before they meet.
    co_await Seconds(1);

    // One chord for each tier reached: "evolve1", "evolve2" and so on.
    const std::string chord = fmt::format("evolve{}", next->Tier());
    Sound::Play(chord);
    Game::Particles()->Spawn("screenFlash", Owner()->Position());
    for (const Ref<SceneObject>& card : cards) {
        if (card) Destroy(card);
    }
    // Until now the placed copies were only shrunk to nothing. They are removed here under cover
    // of the flash, including those that never became a card.
    for (const Ref<SceneObject>& deco : placed) {
        if (deco) Destroy(deco);
    }
    co_await Seconds(0.25f);
    // The panel is given the new decoration before the flag drops, so a quick press cannot start
    // another evolution while the old details are shown.
    decoPanel->SetInfo(next, true);
    m_evolving = false;
    co_await NextFrame();
}

// Returns null without a deco button or an item, and callers must allow for that. The attract
// effect is cancelled on the original before it is copied, since a copy takes over the state the
// button is in.
Ref<SceneObject> UIHome::MakeItemEvolveCard(std::shared_ptr<OwnedItem> item, Ref<SceneObject> decoButton,
                                            Vec3 position) {
    const Ref<UIDecoButton> button = decoButton ? decoButton->GetComponent<UIDecoButton>() : nullptr;
    if (!button || !item) return nullptr;
    button->CancelAttract();
    // The card is the strip's own card, without its count, its tiers or its taps.
    const bool fromButton = position == Vec3(0);
    const Ref<SceneObject> card = Instantiate(decoButton, m_evolveParent);
    card->SetPosition(fromButton ? decoButton->Position() : position);
    if (const Ref<UIDecoButton> copy = card->GetComponent<UIDecoButton>()) {
        if (copy->TierHolder()) copy->TierHolder()->Owner()->SetActive(false);
        if (copy->DecoCount()) copy->DecoCount()->Owner()->SetActive(false);
        // The strip's "new" sash rides on the card's picture; the copy goes without it.
        if (copy->DecoImage()) {
            for (SceneObject* sash : copy->DecoImage()->Owner()->Children()) sash->SetActive(false);
        }
        if (copy->DecoImage()) copy->DecoImage()->SetSprite(ItemExtensions::GetCardSprite(item));
        copy->SetEnabled(false);
    }
    // The copy's scale is reset, whatever scale the strip's button had. StartEvolveSequence then
    // grows the aquarium's cards from 0 to this same size.
    card->SetLocalScale(Vec3(1));
    if (const Ref<RectTransform> rect = card->GetComponent<RectTransform>()) {
        // With both anchors on one point the size delta is the full size, so the card measures 128
        // by 128 whatever the anchors it had in the strip.
        rect->SetAnchorMin(Vec2(0.5f));
        rect->SetAnchorMax(Vec2(0.5f));
        rect->SetSizeDelta(Vec2(128));
    }
    return card;
}

// Goes through the screen: the game camera turns the aquarium point into screen coordinates, and
// the canvas's camera turns those back into a point at the evolve holder's depth. With that camera
// at z -10 and the holder at z 0, the depth is 10.
Vec3 UIHome::AquariumToHud(Vec3 world) const {
    const Ref<Canvas> canvas = m_evolveParent->GetComponentInParent<Canvas>();
    if (!Game::Camera() || !canvas || !canvas->WorldCamera()) return Vec3(0);
    const Vec3 screen = Game::Camera()->GetCamera()->WorldToScreenPoint(world);
    const Ref<::Camera> hud = canvas->WorldCamera();
    const float depth = m_evolveParent->Position().z - hud->Owner()->Position().z;
    return hud->ScreenToWorldPoint(Vec3(screen.x, screen.y, depth));
}

Ref<UIEvolve> UIHome::EvolvePanel() const { return m_evolvePanel ? m_evolvePanel->GetComponent<UIEvolve>() : nullptr; }

// The component is looked up on each call, and the result can be null, so the methods below test
// it before use.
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
    // Comes after the update, so that the scroll is reset on the new list and not on the old one.
    if (resetScroll) collection->DecoPanel()->ResetScroll();
}

void UIHome::SetFishPanelSetSlot(Vec2 position) {
    if (const Ref<UICollectionPanel> collection = CollectionPanel())
        collection->FishPanel()->SetFishPanelSetSlot(position);
}

void UIHome::SetFishPanelSlotClear() {
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->FishPanel()->SetFishPanelSlotClear();
}

void UIHome::CloseDecoCards(bool instant) {
    // The stacks are closed here as well because HideDecoCard returns early, leaving them open,
    // when there is no card or the card has only just come up.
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
    // The same toast object is used again for later achievements, so the angle is set each time.
    // Without the 0 case, an ordinary toast after the upside-down one would also stand on its
    // head.
    m_achievementToast->Owner()->SetLocalEulerAngles({0, 0, upsideDown ? 180.0f : 0.0f});
    m_achievementToast->ShowPanel();
}

void UIHome::HideAchievementToastPanel() {
    if (m_achievementToast) m_achievementToast->HideToastPanel();
}

bool UIHome::IsAchievementToastShowing() const {
    // Both tests are needed: the object may be active while the toast component on it is switched
    // off.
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
            // This sequence does not enable the button again; that is left to whatever follows the
            // award.
            DisableOptionsButton();
            DismissLowerPanel();
            break;
        default:
            DismissTopBar();
            // An award such as "powerupShield" clears both bands. Any other award that comes to
            // this branch loses the top bar only.
            if (IsPowerup(award.identifier)) DismissLowerPanel();
            break;
    }
    // The award and the callback belong to the sequence, but `offer` is a plain pointer: what it
    // points to must stay alive until the award has been dealt with.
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

bool UIHome::IsClamSpeaking() const { return m_clamPanel && m_clamPanel->IsSpeaking(); }

Vec2 UIHome::GetAwardCardPosition() const { return m_awardPanel->GetCardPos(); }

// --- The clam -------------------------------------------------------------------------------------------------------

void UIHome::ShowClamReady() {
    // The lower band goes, and with it any lesson that points at its buttons.
    HideAllHints();
    // No panel is named, so the band leaves and nothing replaces it. A ToNormalMode still waiting
    // for the main buttons stops waiting, as they are no longer the target.
    m_lowerSlidingPanel.SetTargetSubPanel(nullptr);
    m_clamPanel->ShowOpenInfo();
}

void UIHome::ShowHermeeWords(const std::string& id, Vec3 world) {
    const Ref<UIHint> hint = m_hints ? m_hints->Find(id) : nullptr;
    const Ref<RectTransform> rect = hint ? hint->GetComponent<RectTransform>() : nullptr;
    const Ref<RectTransform> area =
        rect && hint->Owner()->Parent() ? hint->Owner()->Parent()->GetComponent<RectTransform>() : nullptr;
    // A non-null `area` implies that the hint and its rectangle exist too, so this one test covers
    // them. If something is missing, the words stay as they were until the next frame's call.
    if (!area || !Game::Camera() || !Game::Camera()->GetCamera()) return;
    // The hint is placed within its parent, so the screen point is converted into the parent's own
    // coordinates. If the conversion gives nothing, this frame is skipped.
    const std::optional<Vec2> local = area->ScreenToLocal(Vec2(Game::Camera()->GetCamera()->WorldToScreenPoint(world)));
    if (!local) return;
    rect->SetAnchoredPosition(*local);
    // The words are placed before they are shown, so they do not flash at an old spot. The test
    // keeps the calls made on each frame from starting the hint anew.
    if (!hint->IsShowing()) ShowHint(id);
}

void UIHome::HideHermeeWords() {
    for (const char* id : {HERMEE_LESSON, HERMEE_NEWS}) {
        if (IsHintShowing(id)) HideHint(id);
    }
}

Sequence UIHome::SequenceClamChat(std::vector<ClamDialogManager::DialogLine> lines) {
    m_clamPanel->Show();
    // Ends with the chat but leaves the panel up; ClamPanelClear or HideClamPanel takes it away.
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
    // The object is switched on before its panel is asked to show. HideNoAdNewMissionPanel relies
    // on that state and does nothing when the panel was not opened.
    m_noAdReplaceMissionpanel->Owner()->SetActive(true);
    m_noAdReplaceMissionpanel->ShowPanel(fishId);
}

void UIHome::HideNoAdNewMissionPanel() {
    if (m_noAdReplaceMissionpanel->Owner()->ActiveSelf()) m_noAdReplaceMissionpanel->HideAdPanel();
}

void UIHome::ShowFishMission(Ref<Fish> fish) { m_missionTip->Show(fish); }

void UIHome::HideAdNewMissionPanel() {
    if (m_adReplaceMissionPanel && m_adReplaceMissionPanel->Owner()->ActiveSelf())
        m_adReplaceMissionPanel->HideAdPanel();
}

void UIHome::OnPressedMissionChange(bool noAdverts) {
    // Starts a swap that OnCompleteMissionSwap must end. Until then IsSwappingMission answers
    // true, the lower band is away and the options button takes no taps. `noAdverts` only chooses
    // which of the two panels shows its loading state.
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
    // Cleared last, so that once IsSwappingMission answers false the band has been called back and
    // the options button enabled.
    m_isSwappingMission = false;
}
