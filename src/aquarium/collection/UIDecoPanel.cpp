/*
 * Lays out the owned decorations as a sideways strip of card stacks and turns presses on it into
 * scrolling, placing, fanning out a stack or showing an item's details. Button i always stands for
 * item i of the list last given to UpdateItems, so one index serves cards, items and the home
 * state. Tier 0 cards stand in the strip, and higher tiers hang in the holder of the card in
 * front. Presses on front cards reach the page, which finds the stack by position, while a
 * fanned-out tier reports its own index. Presses follow down, drag, up, click, and share the drag
 * flags and selected indices.
 */
#include "aquarium/collection/UIDecoPanel.h"

#include <cmath>
#include <stdexcept>

#include "aquarium/Aquarium.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/text/ExtensionsStyledText.h"

REGISTER_TYPE(UIDecoButton);
REGISTER_TYPE(UIDecoPanel);

namespace {

// Null while there is no game state, so callers test the result before use.
Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }

// A null item counts as not small.
bool IsSmall(const OwnedItemPtr& item) {
    return item && ItemExtensions::GetPlacementType(item->GetCatalogItem()) == AquariumPlacementType::SMALL;
}

}  // namespace

// A card.

void UIDecoButton::Describe(Fields& fields) {
    fields.Required("m_decoImage", m_decoImage);
    fields.Required("m_decoCount", m_decoCount);
    // Optional, unlike its neighbours: SetDecoInfo tests it for null before dressing a rare card.
    fields("m_rareBorder", m_rareBorder);
    fields.Required("m_tierHolder", m_tierHolder);
}

// Must run before SetDecoInfo, which uses m_rect without a test; ButtonAt calls it right after
// making a card. The layout, raycaster, canvas and group may be missing and are tested at each
// use.
void UIDecoButton::Init(Ref<UIDecoPanel> parent) {
    m_parent = parent;
    m_rect = Owner()->GetComponent<RectTransform>();
    m_layout = Owner()->GetComponent<LayoutElement>();
    m_raycaster = Owner()->GetComponent<GraphicRaycaster>();
    m_canvas = Owner()->GetComponent<::Canvas>();
    m_group = Owner()->GetComponent<CanvasGroup>();
}

// The layout element's figure wins where there is one; SetDecoInfo sets it to 112 or 128, and the
// tiers' positions are reckoned from it.
float UIDecoButton::Width() const { return m_layout ? m_layout->PreferredWidth() : m_rect->Width(); }

int UIDecoButton::PlacedCount() const {
    const Ref<Aquarium> tank = Game::Aquarium();
    return tank && currentItem ? tank->GetNumPlaced(currentItem->ItemId) : 0;
}

// The item must not be null. The page calls this each time a pooled card is given an item, so
// whatever the last item left behind is overwritten or cancelled here.
void UIDecoButton::SetDecoInfo(OwnedItemPtr item, int count, int index) {
    currentItem = std::move(item);
    m_index = index;
    // A reused card may be in mid-shake; this stops it and puts the picture back to its resting
    // place and angle.
    CancelAttract();
    const CatalogItemDefinition* catalog = currentItem->GetCatalogItem();
    m_decoImage->SetSprite(ItemExtensions::GetCardSprite(catalog, currentItem->Tier()));
    m_decoCount->SetText(std::to_string(count));
    ItemSet* set = Game::Inventory()->GetItemSet(catalog->ItemClass, ItemExtensions::GetSetId(catalog));
    // An item without a set gets a black outline.
    const Color outline = set ? set->GetPrimaryUIColor(currentItem->Tier()) : Color::BLACK;
    ExtensionsStyledText::SetStyle(m_decoCount.Get(), ExtensionsStyledText::TextStyle::COLORED, outline, 0.6f);
    const bool small = IsSmall(currentItem);
    if (m_rareBorder) {
        const bool rare = InventoryPelluna::UseRareDressing(ItemExtensions::GetRarity(catalog));
        m_rareBorder->SetActive(rare);
        if (rare) m_rareBorder->SetLocalScale(Vec3(small ? 0.9f : 1.0f));
    }
    if (m_layout) {
        m_layout->SetPreferredWidth(small ? 112 : 128);
        m_layout->SetPreferredHeight(small ? 112 : 128);
    }
    m_rect->SetSize(Vec2(small ? 112 : 128));
    // The badge stays until the item's acknowledge level reaches USED.
    SetNewBadge(currentItem->ackLevel < AcknowledgeLevel::USED);
    // Taken as the scale to return to after a press, so the card must not be pressed down at this
    // point; SetUpButton sets the scale to 1 just before.
    m_restScale = Owner()->LocalScale();
}

// Refreshes the number alone, without setting up the card again: with 5 uses remaining and 2
// placed it shows 3.
void UIDecoButton::UpdateCardCount() {
    if (!currentItem) return;
    m_decoCount->SetText(std::to_string(currentItem->RemainingUses - PlacedCount()));
}

// Can be called repeatedly with the same value: a sash is made only if there is none and destroyed
// only if there is one. Without a UI or a sash template the card simply goes without.
void UIDecoButton::SetNewBadge(bool show) {
    if (show && !m_newItemSash) {
        const Ref<UI> ui = Game::Ui();
        if (!ui || !ui->NewItemSash()) return;
        m_newItemSash = Instantiate(ui->NewItemSash(), m_decoImage->Owner());
        if (const Ref<RectTransform> sash = m_newItemSash->GetComponent<RectTransform>()) {
            const Vec2 size = m_decoImage->Owner()->GetComponent<RectTransform>()->Size();
            // Half the picture's width to the left and half its height up: for a picture of 100 by
            // 100 that is (-50, 50).
            sash->SetAnchoredPosition({-size.x / 2, size.y / 2});
        }
    } else if (!show && m_newItemSash) {
        Destroy(m_newItemSash);
        m_newItemSash = nullptr;
    }
}

// Puts the tiers in their closed places and gives them the front card's size. It needs the tier
// buttons attached and the front card's size set, so SetupButtonStack calls it last.
void UIDecoButton::UpdateTiers() {
    const float w = Width();
    const float h = m_layout ? m_layout->PreferredHeight() : w;
    m_tierHolder->SetSize({w, w});
    for (int k = 0; k < 2; ++k) {
        const Ref<UIDecoButton>& tier = m_tierButtons[static_cast<size_t>(k)];
        if (!tier) continue;
        // Measured from the holder's top left corner: closed, each tier's middle stands 20 units above the one
        // before, so that its top peeks out above the card in front.
        tier->m_rect->SetAnchors({0, 1}, {0, 1});
        tier->m_rect->SetPivot(Vec2(0.5f));
        tier->m_rect->SetSize({w, h});
        // For a card 128 wide the middles lie at 20 - 64 = -44 and 40 - 64 = -24.
        tier->m_rect->SetAnchoredPosition({w / 2, (k + 1) * TIER_SPACING_CLOSED - w / 2});
    }
}

void UIDecoButton::SetTiersInteractive(bool interactive) {
    for (const Ref<UIDecoButton>& tier : m_tierButtons) {
        if (tier && tier->m_raycaster) tier->m_raycaster->SetEnabled(interactive);
    }
}

// Slot 0 is the tier nearest the front card. Lifting gives a tier its own sorting, so it is no
// longer drawn in the strip's order while it stands above it.
void UIDecoButton::LiftAboveTheStrip(bool lifted, int slot) {
    if (m_canvas) {
        m_canvas->SetOverrideSorting(lifted);
        if (lifted) {
            m_canvas->SetSortingLayerName(UiScreenLegacy::UI_LAYER);
            // Slot 0 gets 3 and slot 1 gets 2, so the nearer tier is drawn over the farther one.
            m_canvas->SetSortingOrder(3 - slot);
        }
    }
    // The strip lets presses through its cards to itself; a fanned-out tier answers its own.
    if (m_group) m_group->SetIgnoreParentGroups(lifted);
}

// Moves the tiers between the closed and the fanned-out places. They answer presses only once
// fully open: opening turns their raycasters on when a move ends, closing turns them off at once.
// The instant flag matters only for closing.
void UIDecoButton::ExpandStack(bool open, bool instant) {
    openState = open;
    Tween::CancelAll(Owner());
    const float w = Width();
    for (int k = 0; k < 2; ++k) {
        const Ref<UIDecoButton>& tier = m_tierButtons[static_cast<size_t>(k)];
        if (!tier) continue;
        // A stack may be reversed halfway; without this the old move and the new one would both
        // drive the same y.
        Tween::CancelAll(tier->Owner());
        // Its local x is 0: the middle of the holder, straight above the card in front.
        const Vec2 at = tier->m_rect->AnchoredPosition();
        tier->m_rect->SetAnchoredPosition({w / 2, at.y});
        if (open) {
            tier->LiftAboveTheStrip(true, k);
            // Each tier stands one card and one gap above the one before: at a width of 128 the
            // middles lie at 64 plus one gap and 192 plus two gaps.
            const float y = (k + 1) * (w + TIER_SPACING_OPEN) - w / 2;
            tier->m_rect->TweenAnchoredY(y, 0.25f)
                .Ease(EaseType::IN_OUT_CUBIC)
                .Unscaled()
                .OnComplete({this, [this] { SetTiersInteractive(true); }});
        } else {
            const float y = (k + 1) * TIER_SPACING_CLOSED - w / 2;
            if (instant) {
                tier->m_rect->SetAnchoredPosition({w / 2, y});
                tier->LiftAboveTheStrip(false, k);
            } else {
                // The tier keeps its own sorting until it has folded back, so it doesn't drop into
                // the strip's drawing order halfway down.
                tier->m_rect->TweenAnchoredY(y, 0.25f)
                    .Ease(EaseType::IN_OUT_CUBIC)
                    .Unscaled()
                    .OnComplete({tier.Get(), [tier = tier.Get(), k] { tier->LiftAboveTheStrip(false, k); }});
            }
            if (tier->m_raycaster) tier->m_raycaster->SetEnabled(false);
        }
    }
}

void UIDecoButton::DoAttract() {
    // The old shake is stopped first, or two sequences would set the picture's angle in the same
    // frames.
    m_attract.Stop();
    m_attract = StartSequence(Shake());
}

// Stopping the sequence alone would leave its two height tweens running and the picture at
// whatever height and tilt it had, so those are cancelled and reset as well.
void UIDecoButton::CancelAttract() {
    Tween::CancelAll(Owner());
    Tween::CancelAll(m_decoImage->Owner());
    m_decoImage->Owner()->SetLocalPosition(Vec3(0));
    m_decoImage->Owner()->SetLocalEulerAngles(Vec3(0));
    m_attract.Stop();
}

// Lasts one second: the picture rises 30 units and falls back through two tweens, while the loop
// rocks it frame by frame.
Sequence UIDecoButton::Shake() {
    const Ref<SceneObject> image = m_decoImage->Owner();
    Tween::CancelAll(image);
    Tween::MoveLocalY(image, 30, 0.5f).Ease(EaseType::OUT_CUBIC);
    Tween::MoveLocalY(image, 0, 0.5f).Delay(0.5f).Ease(EaseType::IN_CUBIC);
    for (float t = 1; t > 0; t -= Time::Delta()) {
        // The swing's width grows from 0 at t = 1 to 30 * 0.5 = 15 degrees at t = 0.5 and shrinks
        // to 0 again; the sine makes about three swings a second.
        image->SetLocalEulerAngles({0, 0, 30 * (0.5f - std::abs(t - 0.5f)) * std::sin(20 * Time::Now())});
        co_await NextFrame();
    }
    // The last frame of the loop can end on a small tilt, which this removes.
    image->SetLocalEulerAngles(Vec3(0));
}

void UIDecoButton::OnTapDownScale() {
    Owner()->SetLocalScale(m_restScale * PRESSED_SCALE);
    // The inverse scale cancels the press for the tiers in the holder, so only the front card
    // shrinks.
    m_tierHolder->Owner()->SetLocalScale(Vec3(1 / PRESSED_SCALE));
}

// Also puts the tier cards back to this card's resting scale, and the holder to 1, undoing the
// inverse scale of the press.
void UIDecoButton::OnTapUpScale() {
    Owner()->SetLocalScale(m_restScale);
    for (const Ref<UIDecoButton>& tier : m_tierButtons) {
        if (tier) tier->Owner()->SetLocalScale(m_restScale);
    }
    m_tierHolder->Owner()->SetLocalScale(Vec3(1));
}

// Only tiers act on their own events; for a front card the page does the work from the press
// position.
void UIDecoButton::OnPointerDown(const PointerEvent&) {
    if (!m_isTier || !m_parent) return;
    m_parent->OnDown(m_index);
    OnTapDownScale();
}

void UIDecoButton::OnPointerUp(const PointerEvent&) {
    if (!m_isTier || !m_parent) return;
    // The scale goes back before the page hears of the release, whose only effect is to let clicks
    // through again after a short delay.
    OnTapUpScale();
    m_parent->OnUp();
}

void UIDecoButton::OnPointerClick(const PointerEvent&) {
    if (m_isTier && m_parent) m_parent->OnTapTierCard(m_index);
}

void UIDecoButton::OnDrag(const PointerEvent& event) {
    if (m_isTier && m_parent) m_parent->OnDragFromButton(event);
}

// The page.

void UIDecoPanel::Describe(Fields& fields) {
    fields.Required("m_buttonTemplate", m_buttonTemplate);
    fields.Required("m_buttonHolder", m_buttonHolder);
    fields("m_parentScroller", m_parentScroller);
    fields("evolvePos", evolvePos);
}

void UIDecoPanel::Init(Ref<UIHome> home) {
    m_scroller = Owner()->GetComponentInChildren<ScrollView>(true);
    Owner()->SetActive(false);
    m_parent = home;
    if (m_scroller) {
        // Cards in the strip let presses fall through to the page, which must see them first to
        // tell a scroll from a pull upwards.
        if (const Ref<CanvasGroup> group = m_scroller->Content()->Owner()->GetComponent<CanvasGroup>())
            group->SetBlocksRaycasts(false);
    }
    // ResetScroll then moves this page's own strip when no other scroller was given.
    if (!m_parentScroller) m_parentScroller = m_scroller;
    if (m_scroller) {
        // It scrolls only sideways, and only once a drag has been seen to go that way.
        m_scroller->SetVertical(false);
        m_scroller->SetHorizontal(false);
    }
    m_readyToEvolve.clear();
    // At least three positions are needed; fewer stops the set-up here with an exception.
    if (evolvePos.size() < 3) throw std::runtime_error("Not enough evolve positions for Merge");
}

bool UIDecoPanel::InEdit() const {
    const Ref<GameStateHome> home = Home();
    return home && home->GetCurrentHomeState() == GameStateHome::HomeState::EDIT;
}

// Grows the pool up to the index and keeps the cards for later lists. The index must not be
// negative.
Ref<UIDecoButton> UIDecoPanel::ButtonAt(int index) {
    while (static_cast<int>(m_decoButtons.size()) <= index) {
        const Ref<UIDecoButton> button =
            Instantiate(m_buttonTemplate, m_buttonHolder->Owner())->GetComponent<UIDecoButton>();
        button->Init(this);
        m_decoButtons.push_back(button);
    }
    return m_decoButtons[static_cast<size_t>(index)];
}

// Rebuilds the strip. A null list empties the items and stacks and returns early. Otherwise all
// cards are made and hidden first, then each tier 0 item builds its stack and shows the cards
// belonging to it; a higher tier without a tier 0 item of its kind stays hidden.
void UIDecoPanel::UpdateItems(const std::vector<OwnedItemPtr>* items, Ref<Aquarium> aquarium) {
    m_aquarium = aquarium;
    m_readyToEvolve.clear();
    // Update reads m_readyToEvolve at this index without a range test, so it must go back to 0
    // whenever that list is rebuilt.
    m_currentAttract = 0;
    m_attractTimer = ATTRACT_SECONDS;
    m_decoButtonsTier0.clear();
    if (!items) {
        m_decoItems.clear();
        return;
    }
    // The whole pool must exist before any stack is built, since SetupTier reaches for cards
    // further along the list by index.
    for (int i = 0; i < std::ssize(*items); ++i) {
        const Ref<UIDecoButton> button = ButtonAt(i);
        button->Owner()->SetActive(false);
        if (button->Raycaster()) button->Raycaster()->SetEnabled(false);
    }
    for (int i = 0; i < std::ssize(*items); ++i) {
        if ((*items)[static_cast<size_t>(i)]->Tier() == 0) SetupButtonStack(*items, i);
    }
    // Cards left over from a longer list are hidden, not destroyed.
    for (size_t i = items->size(); i < m_decoButtons.size(); ++i) m_decoButtons[i]->Owner()->SetActive(false);

    const Ref<GameStateHome> home = Home();
    if (home && home->HighlightItem()) {
        for (size_t i = 0; i < items->size(); ++i) {
            if ((*items)[i] != home->HighlightItem()) continue;
            const Ref<RectTransform> rect = m_decoButtons[i]->Rect();
            const float y = rect->AnchoredPosition().y;
            // The hop starts after the cards are set up, because SetDecoInfo cancels the tweens on
            // its card.
            rect->TweenAnchoredY(y + 55, 0.15f).Delay(0.1f).Ease(EaseType::OUT_CUBIC).PingPong(1);
        }
        // Cleared so that the next refresh doesn't make the card hop again.
        home->ClearHighlightItem();
    }
    m_decoItems = *items;
}

// Item i must be of tier 0. The card may have served as a tier in the last list, so its parent,
// tier links, tier flag and sorting are all set afresh.
void UIDecoPanel::SetupButtonStack(const std::vector<OwnedItemPtr>& items, int i) {
    const Ref<UIDecoButton> button = m_decoButtons[static_cast<size_t>(i)];
    button->Owner()->SetParent(m_buttonHolder->Owner(), false);
    // Moved to the end, so the stacks stand in the order of the item list.
    button->Owner()->SetSiblingIndex(m_buttonHolder->Owner()->ChildCount() - 1);
    button->Owner()->SetName(std::to_string(i));
    button->ClearTiers();
    button->SetIsTier(false);
    button->LiftAboveTheStrip(false, 0);
    m_decoButtonsTier0.push_back(button);
    SetUpButton(items[static_cast<size_t>(i)], button, i);
    if (ItemExtensions::GetNumTiers(items[static_cast<size_t>(i)]->GetCatalogItem()) > 1) {
        SetupTier(items, button, i, 1);
        SetupTier(items, button, i, 2);
    }
    button->UpdateTiers();
}

// Looks for the item with the same catalog definition at the given tier and hangs its card behind
// the stack. The first match is used; with no match the slot stays empty, which the stack's loops
// skip.
void UIDecoPanel::SetupTier(const std::vector<OwnedItemPtr>& items, Ref<UIDecoButton> stack, int i, int tier) {
    const CatalogItemDefinition* catalog = items[static_cast<size_t>(i)]->GetCatalogItem();
    for (int j = 0; j < std::ssize(items); ++j) {
        const OwnedItemPtr& item = items[static_cast<size_t>(j)];
        if (item->GetCatalogItem() != catalog || item->Tier() != tier) continue;
        const Ref<UIDecoButton> button = m_decoButtons[static_cast<size_t>(j)];
        button->Owner()->SetParent(stack->TierHolder()->Owner(), false);
        // Earlier children are drawn first: the higher tier goes furthest back.
        button->Owner()->SetSiblingIndex(0);
        button->Owner()->SetName(std::to_string(j));
        button->SetIsTier(true);
        // Tier 1 takes slot 0 and tier 2 takes slot 1.
        button->LiftAboveTheStrip(false, tier - 1);
        stack->SetTierButton(tier - 1, button);
        SetUpButton(item, button, j);
        return;
    }
}

// Shared by front cards and tiers, so an item of either kind can join the list of those that
// shake.
void UIDecoPanel::SetUpButton(const OwnedItemPtr& item, Ref<UIDecoButton> button, int index) {
    if (Game::Inventory()->IsReadyToEvolve(item)) m_readyToEvolve.push_back(index);
    button->Owner()->SetActive(true);
    button->Owner()->SetLocalScale(Vec3(1));
    const int placed = m_aquarium ? m_aquarium->GetNumPlaced(item->ItemId) : 0;
    button->SetDecoInfo(item, item->RemainingUses - placed, index);
}

void UIDecoPanel::ResetScroll() {
    if (m_parentScroller) m_parentScroller->SetHorizontalNormalizedPosition(0);
}

// Only tier 0 cards are asked, as they alone hold stacks.
void UIDecoPanel::CloseAllStacks(bool instant) {
    for (const Ref<UIDecoButton>& stack : m_decoButtonsTier0) {
        if (stack->IsOpen()) stack->ExpandStack(false, instant);
    }
}

// The search stops at the current item count: pooled cards beyond it still carry items of an
// earlier list.
Ref<UIDecoButton> UIDecoPanel::GetDecoButtonByID(const std::string& itemId) const {
    for (size_t i = 0; i < m_decoButtons.size() && i < m_decoItems.size(); ++i) {
        if (m_decoButtons[i]->CurrentItem() && m_decoButtons[i]->CurrentItem()->ItemId == itemId)
            return m_decoButtons[i];
    }
    return nullptr;
}

// Gives the stack's place in m_decoButtonsTier0, not an item index, and -1 left of the strip or
// when the position can't be converted. Right of the strip the result can reach the stack count or
// more, so the caller must check the upper end.
int UIDecoPanel::GetTileIndex(Vec2 screenPosition) const {
    const Ref<RectTransform> content = m_scroller ? m_scroller->Content() : m_buttonHolder;
    const std::optional<Vec2> local = content->ScreenToLocal(screenPosition);
    if (!local || content->Width() <= 0) return -1;
    // From the content's left edge, where the stacks begin, each as wide as the others.
    const float x = local->x - content->Rect().x;
    // With 5 stacks in a width of 640, x = 300 gives 300 * 5 / 640 = 2.34, so stack 2.
    const float index = x * static_cast<float>(m_decoButtonsTier0.size()) / content->Width();
    // The sign is tested before the cast, which would round -0.4 to 0 and hit the first stack.
    return index < 0 ? -1 : static_cast<int>(index);
}

void UIDecoPanel::OnPointerDown(const PointerEvent& event) {
    if (!InEdit()) return;
    m_decoTierSelectedIndex = -1;
    m_selectedIndex = -1;
    m_downPos = event.position;
    if (!m_decoButtonsTier0.empty()) {
        const int stack = GetTileIndex(event.position);
        if (stack >= 0 && stack < std::ssize(m_decoButtonsTier0)) {
            m_decoTierSelectedIndex = stack;
            // The two indices differ: the second stack is stack 1, but its front card may be item
            // 3.
            m_selectedIndex = m_decoButtonsTier0[static_cast<size_t>(stack)]->DecoIndex();
            m_decoButtonsTier0[static_cast<size_t>(stack)]->OnTapDownScale();
        }
    }
    if (!m_decoItems.empty() && m_scroller) {
        // Sideways scrolling stays off until OnDrag has judged the direction.
        m_scroller->SetHorizontal(false);
        m_dragTrigger = DragTrigger::NONE;
    }
}

// The press of a fanned-out tier: the card knows its item, so no search by position is needed.
void UIDecoPanel::OnDown(int itemIndex) {
    if (!InEdit()) return;
    m_selectedIndex = itemIndex;
    if (!m_decoItems.empty() && m_scroller) {
        m_scroller->SetHorizontal(false);
        m_dragTrigger = DragTrigger::NONE;
    }
}

// Waits until the pointer has moved a set share of the screen's width, then decides once for the
// whole drag: sideways scrolls the strip, anything else hands the selected item to the home state.
void UIDecoPanel::OnDrag(const PointerEvent& event) {
    if (!InEdit()) return;
    // Cancels the delayed call of an earlier OnUp, which would otherwise clear m_dragging in the
    // middle of this drag.
    Tween::CancelAll(Owner());
    m_dragging = true;
    // This is set only once m_scroller was found non-null, so it needs no test here or in
    // OnEndDrag.
    if (m_scrolling) {
        m_scroller->OnDrag(event);
        return;
    }
    const Vec2 moved = event.position - m_downPos;
    if (m_dragTrigger != DragTrigger::NONE ||
        glm::length(moved) <= PANEL_SCROLL_THRESH * static_cast<float>(Screen::Width()))
        return;
    // A move of 30 across and 10 up counts as sideways, 30 across and 15 up does not.
    if (std::abs(moved.x) >= 3 * std::abs(moved.y)) {
        m_dragTrigger = DragTrigger::HORIZONTAL;
        if (m_scroller) {
            // The drag began here, before its way was known: the strip takes it over from now on.
            m_scroller->SetHorizontal(true);
            m_scroller->SetVertical(false);
            m_scroller->OnBeginDrag(event);
            m_scrolling = true;
        }
        CloseAllStacks(false);
    } else {
        m_dragTrigger = DragTrigger::VERTICAL;
        if (m_selectedIndex >= 0) {
            if (const Ref<GameStateHome> home = Home()) home->UIPressDecorationButton(m_selectedIndex);
        }
    }
}

// Works outside the edit state too, so a scroll already begun is still ended. m_dragging is left
// to OnUp.
void UIDecoPanel::OnEndDrag(const PointerEvent& event) {
    if (m_scrolling) m_scroller->OnEndDrag(event);
    m_scrolling = false;
}

void UIDecoPanel::OnPointerUp(const PointerEvent&) {
    if (!InEdit()) return;
    if (m_decoTierSelectedIndex >= 0 && m_decoTierSelectedIndex < std::ssize(m_decoButtonsTier0))
        m_decoButtonsTier0[static_cast<size_t>(m_decoTierSelectedIndex)]->OnTapUpScale();
    OnUp();
}

void UIDecoPanel::OnUp() {
    Logging::LogIfDebug("OnUp");
    // The flag outlives the release by a moment, so that a click arriving right after a drag is
    // still ignored by OnPointerClick.
    Tween::DelayedCall(Owner(), 0.05f, {this, [this] { m_dragging = false; }});
}

// A tap shows the front item, folds the other open stacks and fans out this one. Tapping a stack
// that is already open leaves it open.
void UIDecoPanel::OnPointerClick(const PointerEvent&) {
    if (!InEdit() || m_dragging) return;
    if (m_decoTierSelectedIndex < 0 || m_decoTierSelectedIndex >= std::ssize(m_decoButtonsTier0)) return;
    const Ref<UIDecoButton> stack = m_decoButtonsTier0[static_cast<size_t>(m_decoTierSelectedIndex)];
    SetInfo(stack->CurrentItem(), false);
    for (const Ref<UIDecoButton>& other : m_decoButtonsTier0) {
        if (other != stack && other->IsOpen()) other->ExpandStack(false, false);
    }
    stack->ExpandStack(true, false);
}

// The index is that of the item list, checked because the list can be empty while cards still
// exist.
void UIDecoPanel::OnTapTierCard(int itemIndex) {
    if (itemIndex >= 0 && itemIndex < std::ssize(m_decoItems))
        SetInfo(m_decoItems[static_cast<size_t>(itemIndex)], false);
}

// A null item hides the detail card and leaves the evolve button as it is.
void UIDecoPanel::SetInfo(OwnedItemPtr item, bool setHideDelay) {
    if (!m_parent) return;
    if (!item) {
        m_parent->HideDecoCard(false);
        return;
    }
    m_parent->ShowDecoCard(item, setHideDelay);
    // Called for items that can't evolve as well, so the button follows the item now shown.
    if (const Ref<UICollectionPanel> collection = m_parent->CollectionPanel())
        collection->ToggleEvolveButton(Game::Inventory()->IsReadyToEvolve(item), item);
    if (Game::Inventory()->GetNumLargeDecos() > 0 && Game::Inventory()->GetNumOwnedInClass("decoSlot") == 0)
        m_parent->HideHint("decoLarge");
}

// Shakes the cards that are ready to evolve one after another, with a different wait after each
// full round.
void UIDecoPanel::Update() {
    if (InEdit() && !m_readyToEvolve.empty() && m_attractTimer <= 0) {
        const int index = m_readyToEvolve[static_cast<size_t>(m_currentAttract)];
        if (index < std::ssize(m_decoButtons)) m_decoButtons[static_cast<size_t>(index)]->DoAttract();
        m_currentAttract = (m_currentAttract + 1) % static_cast<int>(m_readyToEvolve.size());
        // With three ready cards the index runs 0, 1, 2; after the third it wraps to 0 and the
        // pause applies. A single card always gets the pause.
        m_attractTimer = m_currentAttract != 0 ? ATTRACT_SECONDS : ATTRACT_PAUSE_SECONDS;
    }
    // Runs down outside the edit state too, so a shake may begin at once on entering it.
    m_attractTimer -= Time::Delta();
}
