/*
 * Builds the shop's scrolling list from the day's offers, a live event's bundle, the merchandise
 * link and the coin packs, and runs the timed scenes around it. Showing the screen empties and
 * refills the rows; once it has opened, either input is switched on or a sequence scrolls to the
 * top and deals the specials one by one. A callback each second redraws the countdown and starts
 * that same sequence when the offers roll over. Whether the rollover has been acknowledged decides
 * if the specials are filled at once or left hidden for the reveal. Finished purchases come back
 * here and go on to the home and the owning state.
 */
#include "economy/shop/UIShop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "aquarium/AquariumBackground.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/OfferDefines.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Fields.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "services/crash/CrashReportingFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIShop);

namespace {

using Specials = OfferManager::StoreSpecials;

Specials& StoreSpecials() { return Game::Offers()->Specials(); }

// Either step can be missing, the state machine or its home state, and the result is then null.
// Callers test it before use.
Ref<UIHome> HomeScreen() {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    return home ? home->UiHome() : nullptr;
}

// Does nothing when there is no home screen, so the sequences below can call it without a check of
// their own.
void EnableOptionsButton(bool enable) {
    if (const Ref<UIHome> home = HomeScreen()) enable ? home->EnableOptionsButton() : home->DisableOptionsButton();
}

}  // namespace

// The fields marked Required are used below without null checks, while the event bundle's three
// references are tested before use. Making a required field optional means adding a check wherever
// it is used.
void UIShop::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_dailySpecialsContainer", m_dailySpecialsContainer);
    fields.Required("m_coinItemsContainer", m_coinItemsContainer);
    fields.Required("m_merchandiseContainer", m_merchandiseContainer);
    fields("m_eventBundleSection", m_eventBundleSection);
    fields("m_eventBundleContainer", m_eventBundleContainer);
    fields("m_eventBundleIcon", m_eventBundleIcon);
    fields.Required("m_scroller", m_scroller);
    fields.Required("m_specialsRefreshTimer", m_specialsRefreshTimer);
    fields("m_merchStoreLink", m_merchStoreLink);
    fields.Callable("OnClickExit", this, &UIShop::OnClickExit);
}

void UIShop::Init(Ref<GameStateShop> state) {
    m_parent = state;
    m_rolloverInProgress = false;
    m_isSetUp = false;
    m_aligned = false;
    // The item template is loaded once and shared by the specials, the event bundle and the coin
    // packs. If it can't be loaded, AddItemButton returns null for each of them and those rows
    // stay empty.
    m_shopItemTemplate = Resources::Load<SceneObject>(ITEM_TEMPLATE);
    Game::FeatureManager().ListenForGameFeatureEvent(
        GameFeatureEventTypes::Cloud::OnCloudRestoreComplete,
        {this, [this](const std::string&, EventSender, GameFeatureArgs&) { OnCloudRestoreComplete(); }});
}

// The row is built again because SetItem reads whether an offer is claimed when it fills a button.
// Buttons filled before the restore would go on showing the earlier state.
void UIShop::OnCloudRestoreComplete() { ResetDailySpecialsContainer(); }

// NONE and TOTAL have no wording and give an empty string.
std::string UIShop::GetBadgeTerm(ItemBadgeType badge) {
    switch (badge) {
        case ItemBadgeType::mostPopular: return "GAME/MOST_POPULAR";
        case ItemBadgeType::bestValue: return "GAME/BEST_VALUE";
        case ItemBadgeType::onSale: return "GAME/ON_SALE";
        default: return "";
    }
}

// Matches the enumerator names without regard to case, so "BESTVALUE" and "bestValue" both give
// bestValue. A name that matches nothing gives NONE rather than an error.
UIShop::ItemBadgeType UIShop::ToBadge(std::string_view name) {
    const auto same = [name](std::string_view member) {
        return std::ranges::equal(name, member, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    if (same("NONE")) return ItemBadgeType::NONE;
    if (same("mostPopular")) return ItemBadgeType::mostPopular;
    if (same("bestValue")) return ItemBadgeType::bestValue;
    if (same("onSale")) return ItemBadgeType::onSale;
    if (same("TOTAL")) return ItemBadgeType::TOTAL;
    return ItemBadgeType::NONE;
}

// Building the list.

std::vector<Ref<UIShopItem>> UIShop::Buttons(Ref<SceneObject> section) {
    std::vector<Ref<UIShopItem>> buttons;
    if (!section) return buttons;
    for (SceneObject* child : section->Children()) {
        if (const Ref<UIShopItem> button = child->GetComponent<UIShopItem>()) buttons.push_back(button);
    }
    return buttons;
}

std::vector<Ref<UIShopItem>> UIShop::DailySpecialButtons() const { return Buttons(m_dailySpecialsContainer); }
std::vector<Ref<UIShopItem>> UIShop::CoinButtons() const { return Buttons(m_coinItemsContainer); }

Ref<UIShopItem> UIShop::MerchButton() const {
    const std::vector<Ref<UIShopItem>> buttons = Buttons(m_merchandiseContainer);
    return buttons.empty() ? nullptr : buttons.front();
}

Ref<UIShopItem> UIShop::EventBundleButton() const {
    // An inactive section means that the offer isn't on sale, so a button is not reported even if
    // one is still in the container.
    if (!m_eventBundleSection || !m_eventBundleSection->ActiveSelf()) return nullptr;
    const std::vector<Ref<UIShopItem>> buttons = Buttons(m_eventBundleContainer);
    return buttons.empty() ? nullptr : buttons.front();
}

// Runs from the last child to the first, as each removal shifts the later indices down. The
// removal has to be immediate: the row is refilled straight afterwards, and both Buttons and the
// reveal go by the children present. The section must not be null.
void UIShop::DestroyButtons(Ref<SceneObject> section) {
    for (int i = section->ChildCount() - 1; i >= 0; --i) DestroyImmediate(section->GetChild(i));
}

void UIShop::SetUpScreen() {
    // These three containers are required, so they are emptied here without a check. The event
    // bundle's container is optional and is emptied in SetupEventBundle, after its own test.
    for (const Ref<SceneObject>& section : {m_dailySpecialsContainer, m_merchandiseContainer, m_coinItemsContainer})
        DestroyButtons(section);
    SetupDailySpecials();
    SetupEventBundle();

    const InventoryPelluna& stock = *Game::Inventory();
    if (const CatalogItemDefinition* merch = stock.GetCatalogItemById(OfferDefines::MERCH_BUTTON)) {
        if (const Ref<SceneObject> merchTemplate = Resources::Load<SceneObject>(MERCH_TEMPLATE)) {
            // TOTAL stands for "not a daily special": such a button has no slot, is never shown as
            // claimed by SetItem and doesn't go off sale at a rollover. The coin packs and the
            // event bundle use it too.
            if (const Ref<UIShopItem> button = AddItemButton(merch, m_merchandiseContainer, merchTemplate))
                button->SetItem(merch, SpecialSlotType::TOTAL, ItemBadgeType::NONE);
        }
    }
    for (const StoreItem& entry : Game::Offers()->GetStoreCoins().Store) {
        // An id that the catalogue doesn't know gives null, which AddItemButton turns into no
        // button, so one bad entry doesn't stop the remaining packs.
        const CatalogItemDefinition* item = stock.GetCatalogItemById(entry.ItemId);
        if (const Ref<UIShopItem> button = AddItemButton(item, m_coinItemsContainer, m_shopItemTemplate))
            button->SetItem(item, SpecialSlotType::TOTAL, ItemBadgeType::NONE);
    }

    // The layout is worked out now, with the new buttons in place, but UpdateElement still lets
    // two of its calls pass before it positions the list.
    Layout::ForceRebuild(m_rootRect);
    m_waitForFrames = 2;
    m_isSetUp = true;
}

// Adds one button for each slot that has an item. Empty slots are skipped, so a button's place in
// the container can differ from its slot number: with slots 0 and 2 filled, slot 2 has child 1.
void UIShop::SetupDailySpecials() {
    Specials& specials = StoreSpecials();
    if (!specials.slots) return;
    for (int i = 0; i < specials.NumSlots(); ++i) {
        const auto slot = static_cast<SpecialSlotType>(i);
        const Specials::SpecialSlot& special = (*specials.slots)[static_cast<size_t>(i)];
        if (!special.CatalogItem()) continue;
        const Ref<UIShopItem> button =
            AddItemButton(special.CatalogItem(), m_dailySpecialsContainer, m_shopItemTemplate);
        if (!button) continue;
        // While a rollover waits to be acknowledged the buttons are made but kept at zero scale,
        // which holds their places in the layout without giving the new offers away.
        if (specials.NeedsRolloverAck()) {
            button->Hide(false);  // the reveal fills it
        } else {
            button->SetItem(special.CatalogItem(), slot, ItemBadgeType::NONE);
            button->Show(false);
        }
    }
}

void UIShop::SetupEventBundle() {
    // Both the section and its container are optional; without either one the shop simply has no
    // event offer.
    if (!m_eventBundleSection || !m_eventBundleContainer) return;
    DestroyButtons(m_eventBundleContainer);
    LiveEventPelluna* events = Game::LiveEvents();
    using Offer = LiveEventDefinitionPelluna::SpecialOfferType;
    const bool onSale = events && events->IsSpecialOfferAvailable(Offer::TAILORED_GEM_OFFER);
    // Only the first id of the event bundle list is put on sale. With no event running or the
    // offer unavailable, item stays null and everything below switches the section off.
    const CatalogItemDefinition* item =
        onSale ? Game::Inventory()->GetCatalogItemById(std::string(OfferDefines::EVENT_BUNDLE_ITEMS.front())) : nullptr;
    const Ref<UIShopItem> button = item ? AddItemButton(item, m_eventBundleContainer, m_shopItemTemplate) : nullptr;
    if (button) button->SetItem(item, SpecialSlotType::TOTAL, ItemBadgeType::NONE);
    if (m_eventBundleIcon) {
        // A button exists only if events was not null above, so testing the button also covers the
        // event. An event without an icon hides the image but leaves the offer up.
        const Ref<Sprite> icon = button ? events->GetIcon() : nullptr;
        m_eventBundleIcon->SetSprite(icon);
        m_eventBundleIcon->Owner()->SetActive(icon != nullptr);
    }
    m_eventBundleSection->SetActive(button != nullptr);
}

void UIShop::ResetDailySpecialsContainer() {
    DestroyButtons(m_dailySpecialsContainer);
    SetupDailySpecials();
}

// Returns a button that is ready for SetItem, or null if the item can't be sold from one. Callers
// must test the result. The item's contents are not filled in here, since a hidden special gets
// them later, in the reveal.
Ref<UIShopItem> UIShop::AddItemButton(const CatalogItemDefinition* item, Ref<SceneObject> section,
                                      Ref<SceneObject> itemTemplate) {
    if (!item || !itemTemplate) return nullptr;
    using ItemExtensions::BundleType;
    const BundleType type = ItemExtensions::GetBundleType(item);
    // A currency pack can always have a button. An item bundle needs a first item that the
    // catalogue knows, as that is what the button pictures. Other types get one only through the
    // link case below.
    bool make = type == BundleType::CURRENCY ||
                (type == BundleType::ITEM && !item->CatalogItemBundleInfo.BundledItems.empty() &&
                 Game::Inventory()->GetCatalogItemById(item->CatalogItemBundleInfo.BundledItems.front()));
    std::string link;
    // A link item counts by its address alone, whatever its bundle type. With an empty address or
    // other custom data it logs an error, and unless the test above already passed it gets no
    // button.
    if (item->ItemClass == ItemClasses::ITEM_CLASS_URL_LINK) {
        const auto* custom = dynamic_cast<const CatalogItemCustomDataURL*>(item->CustomData.get());
        if (custom && !custom->url.empty()) {
            link = custom->url;
            make = true;
        } else {
            Logging::LogError("AddItemButton Problem with item merch item - URL Is Invalid for item - " + item->ItemId);
        }
    }
    if (!make) {
        Logging::LogError("AddItemButton Problem with item " + item->ItemId + " Button not created");
        return nullptr;
    }
    const Ref<SceneObject> copy = Instantiate(itemTemplate, section);
    const Ref<UIShopItem> button = copy->GetComponent<UIShopItem>();
    if (!button) {
        Logging::LogError("AddItemButton Problem with item " + item->ItemId + " Button not created");
        Destroy(copy);
        return nullptr;
    }
    // The link has to be set before Init, because Init chooses between the link handler and the
    // purchase handler at that moment and does not look again.
    if (!link.empty()) button->MakeLink(link);
    button->Init(this);
    return button;
}

void UIShop::ValidateDailyOffers() {
    Specials& specials = StoreSpecials();
    if (!specials.slots) return;
    for (const Specials::SpecialSlot& slot : *specials.slots) {
        const CatalogItemDefinition* item = slot.CatalogItem();
        // An offer that wraps an item is judged by the first item inside it, and one that wraps
        // nothing by itself. An inner id missing from the catalogue gives null and the slot is
        // passed over.
        const CatalogItemDefinition* inner =
            item && !item->CatalogItemBundleInfo.BundledItems.empty()
                ? Game::Inventory()->GetCatalogItemById(item->CatalogItemBundleInfo.BundledItems.front())
                : item;
        if (inner && !inner->IsStackable && Game::Inventory()->IsUnlocked(inner->ItemId)) {
            Logging::LogAlways("Store - Offer is already owned and is not stackable, replace it");
            m_isSetUp = false;
            SetUpScreen();
            return;
        }
    }
}

// The screen.

void UIShop::Show() {
    UIFloatingScreen::Show();
    UpdateLocalisation();
    m_aligned = false;
    SetUpScreen();
    // On the first visit the offers may need no acknowledgement, and SetUpScreen then shows them
    // at once. They are hidden here so that the reveal, started in OnShowComplete, has something
    // to deal.
    if (Game::Onboarding().ShouldTrigger("shopAvailable")) {
        for (const Ref<UIShopItem>& button : DailySpecialButtons()) button->Hide(false);
    }
    ValidateDailyOffers();
}

void UIShop::OnEnter() { UpdateSpecialsTimer(); }

void UIShop::OnShowComplete() {
    EnableOptionsButton(true);
    if (Game::AquariumBackground()) Game::AquariumBackground()->Hide();
    // Input is left off on this path, as the sequence switches it on itself when the last special
    // has been dealt.
    if (Game::Onboarding().ShouldTrigger("shopAvailable") || StoreSpecials().NeedsRolloverAck()) {
        m_rollover = Game::Instance()->StartSequence(SequenceSpecialsRollover());
    } else {
        SetInteractive(true);
    }
    // The flag keeps a repeated call from registering a second callback. Hide unregisters and
    // clears it, so the next showing registers again.
    if (!m_secondsRegistered) Game::TimeManager().RegisterOnSecondSynced({this, &UIShop::OnSecondUpdate});
    m_secondsRegistered = true;
}

void UIShop::Hide() {
    UIFloatingScreen::Hide();
    Game::TimeManager().UnregisterAll({this, &UIShop::OnSecondUpdate});
    m_secondsRegistered = false;
    if (!Game::Onboarding().HasTriggered("decoPanelAvailable")) m_isSetUp = false;
}

void UIShop::OnClickExit() {
    if (m_parent) m_parent->UIOnExit();
}

// Gives the list its opening glide, once per showing. After SetUpScreen sets the counter to 2, the
// first call leaves 1, the second leaves 0 and the third moves the list, by which time the layout
// has had frames to settle.
void UIShop::UpdateElement(float dt) {
    UIFloatingScreen::UpdateElement(dt);
    if (!m_isSetUp || m_aligned || !m_scroller->Owner()->ActiveInHierarchy()) return;
    if (m_waitForFrames > 0) {
        --m_waitForFrames;
        return;
    }
    // Position 1 is the top. The list starts at 0.7 and is pushed upwards from there, a negative
    // vertical speed leading towards the top as it does in the rollover sequence.
    m_scroller->SetVerticalNormalizedPosition(0.7f);
    m_scroller->SetVelocity({0, -1250});
    m_aligned = true;
}

void UIShop::UpdateLocalisation() {
    m_dayTag = StringTable::Localise("GAME/DAY_TAG");
    m_hourTag = StringTable::Localise("GAME/HOUR_TAG");
    m_minTag = StringTable::Localise("GAME/MINUTE_TAG");
    m_secTag = StringTable::Localise("GAME/SECOND_TAG");
}

void UIShop::UpdateSpecialsTimer() {
    // OnEnter can ask for the timer before Show has fetched the unit texts; an empty day tag is
    // the sign that they are still to be loaded.
    if (m_dayTag.empty()) UpdateLocalisation();
    m_timer.clear();
    ExtensionsStringBuilder::FormatTimer(m_timer, StoreSpecials().GetTimeTillRollover(),
                                         ExtensionsStringBuilder::TimerComponent::SECONDS, 3, m_dayTag, m_hourTag,
                                         m_minTag, m_secTag, true);
    m_specialsRefreshTimer->SetText(StringTable::LocaliseWithInsertions("GAME/DAILY_SPECIALS_DESC_TIME", m_timer));
}

// A rollover that falls while a dialog is up isn't lost: the acknowledgement stays pending and the
// test is made again each second until the dialog has closed. The progress flag stops a second
// reveal from starting over a running one.
void UIShop::OnSecondUpdate() {
    UpdateSpecialsTimer();
    if (StoreSpecials().NeedsRolloverAck() && !Game::OrvexUI()->DialogManager().IsDialogUp() && !m_rolloverInProgress)
        m_rollover = Game::Instance()->StartSequence(SequenceSpecialsRollover());
}

Sequence UIShop::SequenceSpecialsRollover() {
    // The flag goes up before anything else, since OnSecondUpdate reads it to decide whether to
    // start another sequence.
    m_rolloverInProgress = true;
    // The row must be rebuilt before AcknowledgeRollover. While the acknowledgement is pending
    // SetupDailySpecials leaves the new buttons hidden and unfilled; afterwards it would show them
    // complete, ahead of the reveal.
    ResetDailySpecialsContainer();
    EnableOptionsButton(false);
    SetInteractive(false);
    Specials& specials = StoreSpecials();
    specials.AcknowledgeRollover();
    // Needed for the first visit, where no rollover was pending and the rebuild above has just
    // shown the buttons.
    for (const Ref<UIShopItem>& button : DailySpecialButtons()) button->Hide(false);
    // Pulls a list that has been dragged past either end back inside its range before the scroll.
    // At the top this gives 0.9999, which already passes the 0.999 test, so the loop is skipped.
    m_scroller->SetVerticalNormalizedPosition(std::clamp(m_scroller->VerticalNormalizedPosition(), 0.0001f, 0.9999f));

    // Up to the top, where the specials are, before they are dealt.
    while (m_scroller->VerticalNormalizedPosition() < 0.999f) {
        const float position = m_scroller->VerticalNormalizedPosition();
        // The speed eases off towards the top: -2000 at position 0, -1250 at 0.5 and -500 at 1. It
        // is set again every frame so that the scroll view's own slowing can't stop the list
        // short.
        const float v = position < 0 ? -2000.0f : std::min(position, 1.0f) * 1500.0f - 2000.0f;
        m_scroller->SetVelocity({0, v});
        co_await NextFrame();
    }
    m_scroller->SetVerticalNormalizedPosition(1);
    m_scroller->StopMovement();
    co_await Seconds(0.25f);

    // Counts the filled slots, not all slots, to match the buttons that SetupDailySpecials made.
    // With slot 1 empty, slot 2 is dealt to child 1.
    int child = 0;
    for (int i = 0; i < specials.NumSlots(); ++i) {
        const auto slot = static_cast<SpecialSlotType>(i);
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): NumSlots() is 0 without slots
        const CatalogItemDefinition* item = (*specials.slots)[static_cast<size_t>(i)].CatalogItem();
        if (!item) continue;
        Ref<UIShopItem> button;
        // If the container has fewer children than expected the error is logged and reported,
        // button stays null, and the sequence carries on so that input still comes back at the
        // end.
        if (child < m_dailySpecialsContainer->ChildCount()) {
            button = m_dailySpecialsContainer->GetChild(child)->GetComponent<UIShopItem>();
        } else {
            const std::string error = "Error - Child out of range in UIshop Specials Rollover : child " +
                                      std::to_string(child) + " of " +
                                      std::to_string(m_dailySpecialsContainer->ChildCount());
            Logging::LogError(error);
            if (CrashReportingFeature* crashes = Game::GetFeature<CrashReportingFeature>())
                crashes->ReportException(std::out_of_range(error));
        }
        // A button that is in sight shrinks away first, and Hide's returned time is waited out, so
        // its contents don't change before the player's eyes.
        if (button && !button->IsHidden()) co_await Seconds(button->Hide(true));
        if (button) {
            button->SetItem(item, slot, ItemBadgeType::NONE);
            if (Game::Particles()) Game::Particles()->Spawn("pearlChoose", button->Owner()->Position());
            Sound::Play("clamTap");
            button->Show(true);
        }
        ++child;
        // The pause is shorter than the 0.6 seconds that a button takes to pop up, so the next
        // begins while the last is still settling. The first visit goes at half that pace.
        co_await Seconds(Game::Onboarding().ShouldTrigger("shopAvailable") ? 0.5f : 0.25f);
    }

    // The options button comes back before the lesson, because DoShopTutorial switches it off
    // again. The other way round it would stay on during the lesson.
    EnableOptionsButton(true);
    if (Game::Onboarding().ShouldTrigger("shopAvailable")) DoShopTutorial();
    SetInteractive(true);
    m_rolloverInProgress = false;
}

void UIShop::DoShopTutorial() {
    EnableOptionsButton(false);
    const std::vector<Ref<UIShopItem>> buttons = DailySpecialButtons();
    if (buttons.empty()) return;
    const Ref<RectTransform> first = buttons.front()->Owner()->GetComponent<RectTransform>();
    // The specials stand lower in the list while an event's bundle heads it, so the bubble's tail is put on the first
    // special's upper edge wherever it is.
    if (const Ref<UIHint> hint = m_hints ? m_hints->Find("shopSpecial") : nullptr) {
        const std::array<Vec3, 4> corners = first->WorldCorners();
        // Corners 1 and 2 are the upper ones, 0 and 3 the lower. The mix of 0.92 lies just inside
        // the top edge: for a special from height 100 to 200 it gives 192.
        const Vec3 top = (corners[1] + corners[2]) * 0.5f, bottom = (corners[0] + corners[3]) * 0.5f;
        hint->Owner()->SetPosition(glm::mix(bottom, top, 0.92f));
    }
    // The hint has to be showing before it is placed, as PlaceShopSpecialHint returns early for
    // one that isn't.
    ShowHint("shopSpecial", first);
    PlaceShopSpecialHint();
}

void UIShop::PlaceShopSpecialHint() {
    // The template stands the bubble beside the first special, over the others and their prices. Where the window is
    // wider than the shop it stands out beside the shop's panel instead, its tail in at the special from the left;
    // else under the row of specials, over the shells' heading, its tail up at the special. Either way the other
    // specials, and the heading and the time to the next ones above them, stay in sight.
    constexpr float GAP = 40;    // units between the special and the bubble, which the tail spans
    constexpr float OUT = 30;    // units that the tail stands past the bubble's edge
    constexpr float MARGIN = 8;  // pixels from the window's edges
    // The size is noted before any early return, so LateUpdate doesn't try again each frame when
    // there is nothing to place.
    m_hintWindow = Screen::Size();
    m_hintWindowChanged = false;
    const Ref<UIHint> hint = m_hints ? m_hints->Find("shopSpecial") : nullptr;
    const std::vector<Ref<UIShopItem>> buttons = DailySpecialButtons();
    const Ref<SceneObject> bubble = hint ? hint->Owner()->FindDescendant("bubble") : nullptr;
    if (!bubble || buttons.size() < 2 || !hint->IsShowing()) return;
    const Ref<RectTransform> bubbleRect = RectTransform::Of(bubble);
    const float popped = bubble->LocalScale().x;
    // The bubble may be part way through its pop, and its screen rectangle would then be too
    // small. It is measured at full scale, and the scale it had is put back on each way out from
    // here.
    bubble->SetLocalScale(1);
    const Rect now = bubbleRect->ScreenRect();
    const Rect first = RectTransform::Of(buttons.front()->Owner())->ScreenRect();
    const Rect row = RectTransform::Of(m_dailySpecialsContainer)->ScreenRect();
    const Rect panel = RectTransform::Of(m_scroller->Owner())->ScreenRect();
    const Vec2 window = Screen::Size();
    if (now.width <= 0 || now.height <= 0 || first.width <= 0) {
        bubble->SetLocalScale(popped);
        return;
    }
    // Turns the template's units into pixels. A bubble 300 units wide that covers 600 pixels gives
    // 2, so the gap of 40 units is 80 pixels.
    const float pixelsPerUnit = now.width / bubbleRect->Rect().width;
    const float gap = GAP * pixelsPerUnit;
    // Heights count upwards and a rectangle's x and y are its lower left corner. With the
    // 600-pixel bubble and a panel starting at 700, x is 700 - 80 - 600 = 20 and it fits; with a
    // panel at 600, x is -80, under the margin, and it goes below the row.
    Vec2 at{panel.x - gap - now.width, first.Center().y - now.height / 2};
    Vec2 facing{1, 0};
    if (at.x < MARGIN) {
        at = {Math::Clamp(first.Center().x - now.width / 2, MARGIN, window.x - MARGIN - now.width),
              row.y - gap - now.height};
        facing = {0, 1};
    }
    at.y = Math::Clamp(at.y, MARGIN, window.y - MARGIN - now.height);
    // Moves the bubble by the difference from where it is now, so its anchors and pivot don't
    // matter. A shift of 200 pixels at 2 pixels per unit is 100 units.
    bubbleRect->SetAnchoredPosition(bubbleRect->AnchoredPosition() + (at - now.Min()) / pixelsPerUnit);
    bubble->SetLocalScale(popped);
    if (const Ref<SceneObject> tail = bubble->FindDescendant("tail")) {
        // Level with the special's middle beside it, or under its middle from below, as far as the bubble reaches.
        const Rect placed{at.x, at.y, now.width, now.height};
        const float along = facing.x != 0 ? (first.Center().y - placed.Center().y) / pixelsPerUnit
                                          : (first.Center().x - placed.Center().x) / pixelsPerUnit;
        // Keeps the tail 60 units away from the bubble's corners. On a side 300 units long it may
        // move 90 either way, so a special 120 units off centre gets the tail at 90.
        const float reach = (facing.x != 0 ? now.height : now.width) / pixelsPerUnit / 2 - OUT * 2;
        const Ref<RectTransform> rect = RectTransform::Of(tail);
        // Facing right gives the anchor (1, 0.5), the middle of the right edge; facing up gives
        // (0.5, 1), the middle of the top. The line that sets the position swaps facing's parts to
        // slide the tail along that same edge.
        const Vec2 anchor = Vec2(0.5f) + facing * 0.5f;
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(facing * OUT + Vec2(facing.y, facing.x) * Math::Clamp(along, -reach, reach));
        // Its art points down: a quarter turn points it right, a half turn up.
        tail->SetLocalEulerAngles({0, 0, facing.x != 0 ? 90.0f : 180.0f});
        tail->SetActive(true);
    }
}

void UIShop::LateUpdate() {
    // A window that changes shape moves the specials and the room beside the shop: the lesson is placed again in the
    // frame after, once the layout has moved them.
    if (m_hintWindow == Screen::Size() || !IsHintShowing("shopSpecial")) return;
    // On the first frame after a change the flag was false, so it is set and the method returns.
    // On the next it is already true and the hint is placed, which clears the flag and stores the
    // new size.
    if (!std::exchange(m_hintWindowChanged, true)) return;
    PlaceShopSpecialHint();
}

// Buying.

void UIShop::AddBundleItem(const std::string& itemId, int amount) {
    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(itemId);
    if (!item) return;
    const std::vector<std::string>& inside = item->CatalogItemBundleInfo.BundledItems;
    // A bundle inside a bundle is opened in turn, down to single items, which are queued one award
    // at a time. Without custom data that gives amounts, each item counts as one.
    if (item->IsBundle() && !inside.empty()) {
        const auto* amounts = dynamic_cast<const CatalogItemCustomDataBundle*>(item->CustomData.get());
        for (size_t i = 0; i < inside.size(); ++i) AddBundleItem(inside[i], amounts ? amounts->GetItemAmount(i) : 1);
        return;
    }
    const Ref<GameStateHome> home = Game::State()->StateHome();
    if (home) home->AddSessionReward(AwardRecord(itemId, amount, AwardType::ITEM));
}

// The result is taken by value so that the sequence has its own copy across its waits. The item is
// a plain pointer that nothing here keeps alive, so it is read before the first wait and not after
// it.
Sequence UIShop::OnPurchaseComplete(PurchaseResult result, const CatalogItemDefinition* item) {
    if (result.m_result != PurchaseResult::ResultType::SUCCESS) co_return;
    SetInteractive(false);
    const Ref<UIHome> home = HomeScreen();
    if (item && item->IsBundle()) {
        if (home) {
            // Refreshes the home's display of the currency that was spent, then of those that the
            // bundle paid out. A purchase without transactions has no last one to ask for.
            if (!result.m_transactions.empty()) home->UpdateCurrency(result.GetLastTransaction().code);
            for (const CurrencyAmount& currency : item->CatalogItemBundleInfo.BundledCurrencyAmounts)
                home->UpdateCurrency(currency.code);
        }
        // Its items come out with the amounts that it holds of each. A daily special is sold as a copy of its slot's
        // catalogue item that holds the day's pick, so what it holds is read from the item bought, not looked up.
        const auto* amounts = dynamic_cast<const CatalogItemCustomDataBundle*>(item->CustomData.get());
        const std::vector<std::string>& inside = item->CatalogItemBundleInfo.BundledItems;
        for (size_t i = 0; i < inside.size(); ++i) AddBundleItem(inside[i], amounts ? amounts->GetItemAmount(i) : 1);
    }
    while (home && home->IsTallying()) co_await NextFrame();
    co_await Seconds(0.3f);
    if (m_parent) m_parent->UIDoPurchaseComplete();
}
