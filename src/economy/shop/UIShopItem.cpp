/*
 * Fills one shop button with its price, badge and picture, and takes a press on it through to a
 * saved purchase. Init connects the press and styles the texts, SetItem draws an item and may be
 * called again with another, and Show and Hide scale the button in and out for the shop's reveal.
 * A daily special also keeps a shared hold on the item its slot had when drawn; each step of
 * buying compares that hold with the slot, so an offer that has been replaced can't be bought from
 * an old button. Successful purchases are saved before the shop presents them.
 */
#include "economy/shop/UIShopItem.h"

#include <cmath>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/shop/UIShop.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/UI.h"
#include "live/events/LiveEventPelluna.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"

REGISTER_TYPE(UIShopItem);

namespace {

using Specials = OfferManager::StoreSpecials;

Specials& StoreSpecials() { return Game::Offers()->Specials(); }

// Gives null when nothing is bundled, and SetContent then pictures the item itself.
const CatalogItemDefinition* FirstBundledItem(const CatalogItemDefinition* item) {
    if (!item || item->CatalogItemBundleInfo.BundledItems.empty()) return nullptr;
    return Game::Inventory()->GetCatalogItemById(item->CatalogItemBundleInfo.BundledItems.front());
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The overload for components switches the object that owns them. Like the one above it ignores
// null, which lets the optional parts of a template be absent.
template <typename T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->Owner()->SetActive(active);
}

}  // namespace

void ShopTextMaterial::Describe(Fields& fields) {
    fields("top", top);
    fields("bottom", bottom);
    fields("outline", outline);
}

// The purchase button, frame and cost label are required and used without checks. The other object
// references may be missing, as templates differ, and are tested where they are used.
void UIShopItem::Describe(Fields& fields) {
    fields.Required("m_purchase", m_purchase);
    fields("m_animateObject", m_animateObject);
    fields("m_bounce", m_bounce);
    fields("m_scroller", m_scroller);
    fields.Required("m_frame", m_frame);
    fields("m_regularFrame", m_regularFrame);
    fields("m_rareFrame", m_rareFrame);
    fields("m_imageDeco", m_imageDeco);
    fields("m_fishPortraitHolder", m_fishPortraitHolder);
    fields("m_imageCost", m_imageCost);
    fields.Required("m_cost", m_cost);
    fields("m_value", m_value);
    fields("m_textAmountRare", m_textAmountRare);
    fields("m_generalColor", m_generalColor);
    fields("m_generalHighlight", m_generalHighlight);
    fields("m_rareColor", m_rareColor);
    fields("m_rareHighlight", m_rareHighlight);
    fields("m_extrasOutlineColor", m_extrasOutlineColor);
    fields("m_starterOutlineTexts", m_starterOutlineTexts);
    fields("m_premiumMat", m_premiumMat);
    fields("m_softMat", m_softMat);
    fields("m_conversionArrow", m_conversionArrow);
    fields("m_badgeBestValue", m_badgeBestValue);
    fields("m_badgeMostPopular", m_badgeMostPopular);
    fields("m_badgeOnSale", m_badgeOnSale);
    fields("m_bestValueShing", m_bestValueShing);
    fields("m_onSaleAnimation", m_onSaleAnimation);
    fields("m_badgeText", m_badgeText);
}

void UIShopItem::Init(Ref<UIShop> parent) {
    m_parent = parent;
    // The listener is added to those already there, so Init belongs once to each button; a second
    // call would add another. The choice between link and purchase is made here and doesn't follow
    // a later change of the link flag.
    m_purchase->OnClick().Listeners() +=
        m_isUrlLink ? Action<>{this, &UIShopItem::OnClickLink} : Action<>{this, &UIShopItem::OnClickPurchase};
    m_transform = Owner()->GetComponent<RectTransform>();
    for (const Ref<Label>& text : m_starterOutlineTexts) {
        if (text)
            ExtensionsStyledText::SetStyle(text.Get(), ExtensionsStyledText::TextStyle::COLORED, m_extrasOutlineColor,
                                           1);
    }
}

void UIShopItem::SetMaterial(Label& label, const ShopTextMaterial& material) {
    label.SetGradient(LetterGradient{material.top, material.bottom});
    label.SetOutlineColor(material.outline);
}

void UIShopItem::SetItem(const CatalogItemDefinition* item, SpecialSlotType dailySpecialSlot, ItemBadgeType badge) {
    m_item = item;
    m_dailySpecialSlot = dailySpecialSlot;
    const Specials::SpecialSlot* slot =
        dailySpecialSlot == SpecialSlotType::TOTAL ? nullptr : StoreSpecials().GetSlot(dailySpecialSlot);
    // The hold is taken only if the slot still has this very item. It keeps a special's definition
    // alive behind the plain m_item pointer after a rollover replaces it in the slot, and it is
    // what IsOnSale compares.
    m_itemHold = slot && slot->CatalogItem() == item ? slot->m_catalogItem : nullptr;
    // Must be cleared before SetItemClaimed is called below, since that method changes nothing
    // while the flag is set. The icon and arrow are likewise switched off first and come back only
    // for items that need them.
    m_claimed = false;
    SetActive(m_imageCost, false);
    SetActive(m_conversionArrow, false);
    SetBadge(badge);
    if (!m_item) return;
    // The slot is asked for its claim only for a real special; TOTAL has no slot to look up.
    if (m_dailySpecialSlot == SpecialSlotType::TOTAL || !StoreSpecials().IsOfferClaimed(m_dailySpecialSlot)) {
        SetPrice();
    } else {
        SetItemClaimed();
    }
    SetContent();
}

void UIShopItem::SetBadge(ItemBadgeType badge) {
    SetActive(m_badgeMostPopular, badge == ItemBadgeType::mostPopular);
    SetActive(m_badgeBestValue, badge == ItemBadgeType::bestValue);
    SetActive(m_badgeOnSale, badge == ItemBadgeType::onSale);
    SetActive(m_onSaleAnimation, badge == ItemBadgeType::onSale);
    // The shine belongs to the three real badges; NONE and TOTAL go without.
    SetActive(m_bestValueShing, badge != ItemBadgeType::NONE && badge != ItemBadgeType::TOTAL);
    SetActive(m_badgeText, badge != ItemBadgeType::NONE);
    if (m_badgeText && badge != ItemBadgeType::NONE) m_badgeText->SetTerm(UIShop::GetBadgeTerm(badge));
}

void UIShopItem::SetPrice() {
    // A price without a currency's icon has the whole pill, as far from its left end as from its right.
    const Ref<RectTransform> costRect = m_cost->RectTransform();
    // The template's left offset is remembered the first time, before the line below can overwrite
    // it. Without that, a button that once showed a free item could not get its place beside the
    // icon back.
    if (!m_costLeftBesideIcon) m_costLeftBesideIcon = costRect->OffsetMin().x;
    const bool showsIcon = !m_item->IsFree() && m_item->ItemClass != ItemClasses::ITEM_CLASS_URL_LINK;
    // With a left offset of 60 beside the icon and a right offset of -12, a price with an icon
    // starts at 60 and one without starts at 12, equally far from both ends.
    costRect->SetOffsetMin({showsIcon ? *m_costLeftBesideIcon : -costRect->OffsetMax().x, costRect->OffsetMin().y});
    // Right-to-left languages are turned round by the string table, so the label only centres or aligns.
    if (m_item->IsFree()) {
        m_cost->SetText(StringTable::Localise("GAME/FREE"));
        m_cost->SetAlignment(Alignment::CENTER);
    } else if (m_item->ItemClass == ItemClasses::ITEM_CLASS_URL_LINK) {
        // A link's text is not set here; the label keeps what its template gave it and is only
        // centred.
        m_cost->SetAlignment(Alignment::CENTER);
    } else {
        const CurrencyAmount price = m_item->GetPrice();
        m_cost->SetText(std::to_string(price.amount));
        m_cost->SetAlignment(Alignment::LEFT);
        if (m_imageCost) {
            if (const Ref<UI> ui = Game::Ui()) m_imageCost->SetSprite(ui->GetSpriteForCurrency(price.code));
            m_imageCost->Owner()->SetActive(true);
        }
    }
}

// Draws a currency pack from its first currency, and other items from the first thing they
// contain. It sets colours, frame and visibility on both paths, so a button that changes from one
// kind to the other keeps nothing of the old look.
void UIShopItem::SetContent() {
    using ExtensionsStyledText::SetStyle;
    using ExtensionsStyledText::TextStyle;
    const ItemExtensions::BundleType type = ItemExtensions::GetBundleType(m_item);
    if (type == ItemExtensions::BundleType::CURRENCY) {
        const std::vector<CurrencyAmount>& currencies = m_item->CatalogItemBundleInfo.BundledCurrencyAmounts;
        // A pack without currencies falls back to an empty amount, which is shown as "---" instead
        // of a zero.
        const CurrencyAmount first = currencies.empty() ? CurrencyAmount{} : currencies.front();
        if (m_value) {
            m_value->SetText(first.amount == 0 ? "---" : std::to_string(first.amount));
        }
        SetActive(m_fishPortraitHolder, false);
        if (m_imageDeco) {
            const Ref<Sprite> picture = ItemExtensions::GetShopSprite(m_item);
            m_imageDeco->SetSprite(picture);
            // An item without a picture hides the image, so the previous item's picture or a blank
            // one isn't left showing.
            m_imageDeco->Owner()->SetActive(picture != nullptr);
        }
        const bool shells = first.code == CurrencyCodes::SOFT;
        SetActive(m_conversionArrow, shells);
        if (m_value) SetMaterial(*m_value, shells ? m_softMat : m_premiumMat);
        SetStyle(m_cost.Get(), TextStyle::COLORED, m_generalHighlight, 0.4f);
        m_cost->SetColor(m_generalColor);
        if (m_regularFrame) m_frame->SetSprite(m_regularFrame);
        if (currencies.size() > 1)
            Logging::LogError("UIShopItem Not set up to handle multi currency bundles - item " + m_item->ItemId);
        SetActive(m_value, true);
        return;
    }
    // A link button keeps the look of its own template, so nothing below applies to it.
    if (m_isUrlLink) return;

    SetActive(m_value, false);
    // The frame, colours and picture follow the item inside the offer, not the offer: a special
    // that wraps a rare item gets the rare frame.
    const CatalogItemDefinition* shown = FirstBundledItem(m_item);
    if (!shown) shown = m_item;
    const bool rare = ItemExtensions::GetRarity(shown) == ItemDistribution::RARE;
    SetActive(m_textAmountRare, rare);
    if (!rare && m_value) SetMaterial(*m_value, m_premiumMat);
    // If the wanted frame isn't set in the template, the present one stays.
    if (const Ref<Sprite> frame = rare ? m_rareFrame : m_regularFrame) m_frame->SetSprite(frame);
    SetStyle(m_cost.Get(), TextStyle::COLORED, rare ? m_rareHighlight : m_generalHighlight, 0.4f);
    m_cost->SetColor(rare ? m_rareColor : m_generalColor);

    const bool deco = shown->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO;
    // Decorations use their card picture and bundles their shop picture. Whatever is left has a
    // portrait object, which ShowPortrait loads.
    if (deco || shown->ItemClass == ItemClasses::ITEM_CLASS_BUNDLE) {
        if (m_imageDeco) {
            const Ref<Sprite> picture =
                deco ? ItemExtensions::GetCardSprite(shown) : ItemExtensions::GetShopSprite(shown);
            m_imageDeco->SetSprite(picture);
            m_imageDeco->Owner()->SetActive(picture != nullptr);
        }
        SetActive(m_fishPortraitHolder, false);
        return;
    }
    ShowPortrait(*shown);
}

void UIShopItem::ShowPortrait(const CatalogItemDefinition& shown) {
    SetActive(m_fishPortraitHolder, true);
    SetActive(m_imageDeco, false);
    // The old portrait goes before the new one is looked up, and the reference is cleared, so a
    // failed load leaves the holder empty and a later call doesn't destroy the same object twice.
    if (m_fishPortrait) Destroy(m_fishPortrait);
    m_fishPortrait = nullptr;
    const Ref<SceneObject> portrait = Resources::Load<SceneObject>(std::string("UIImages/") + shown.ItemId);
    if (!portrait) {
        Logging::LogError("Couldnt find portrait for " + shown.ItemId);
        return;
    }
    if (m_fishPortraitHolder) m_fishPortrait = Instantiate(portrait, m_fishPortraitHolder);
}

// Puts the claimed text and a tick where the price and its currency icon were. The flag makes a
// repeated call harmless and also turns later presses into the "already purchased" dialog; SetItem
// clears it.
void UIShopItem::SetItemClaimed() {
    if (!m_claimed) {
        m_cost->SetText(StringTable::Localise("GAME/SPECIAL_PURCHASED"));
        m_cost->SetAlignment(Alignment::CENTER);
        if (m_imageCost) {
            if (const Ref<UI> ui = Game::Ui()) m_imageCost->SetSprite(ui->SpriteTick());
            m_imageCost->Owner()->SetActive(true);
        }
    }
    m_claimed = true;
}

float UIShopItem::Show(bool withAnim) {
    // A scaling that is still running would fight the new one, so it is cancelled first. The
    // returned time is what a caller waits for, and is 0 when the change is immediate.
    Tween::CancelAll(Owner());
    if (!withAnim) {
        Owner()->SetLocalScale(Vec3(1));
        return 0;
    }
    constexpr float TIME = 0.6f;
    Tween::Scale(Owner(), Vec3(1), TIME).Ease(EaseType::OUT_ELASTIC).Unscaled();
    return TIME;
}

float UIShopItem::Hide(bool withAnim) {
    Tween::CancelAll(Owner());
    if (!withAnim) {
        Owner()->SetLocalScale(Vec3(0));
        return 0;
    }
    constexpr float TIME = 0.2f;
    // Runs on unscaled time, as Show does, so a slowed or paused game clock doesn't hold it up.
    Tween::Scale(Owner(), Vec3(0), TIME).Unscaled();
    return TIME;
}

bool UIShopItem::IsHidden() const {
    const Vec3 scale = Owner()->LocalScale();
    // Compares the squared length of the scale, so a tiny rounding remainder still counts as
    // hidden. A scale of 0.001 on each axis gives 0.000003 and counts as shown, as does a button
    // in the middle of shrinking.
    return glm::dot(scale, scale) < 1e-10f;
}

void UIShopItem::Update() {
    const float t = Time::Now();
    if (m_scroller) {
        const Vec2 at = m_scroller->AnchoredPosition();
        // Slides across one button width every 10 seconds and then starts over: at 25 seconds the
        // fraction is 0.5, half a width along. The height is left alone.
        m_scroller->SetAnchoredPosition({m_transform ? m_transform->Size().x * std::fmod(t * 0.1f, 1.0f) : 0, at.y});
    }
    // The bounce repeats a curve over 0 to 4 at 1.4 per second, about 2.9 seconds a round; at 5
    // seconds it reads the curve at 3. It stops while the button is pressed so as not to disturb
    // the press.
    if (m_animateObject && !m_bounce.Keys().empty() && !m_purchase->IsPressed()) {
        m_animateObject->SetLocalScale(Vec3(m_bounce.Evaluate(std::fmod(t * 1.4f, 4.0f))));
    }
}

void UIShopItem::OnClickPurchase() {
    // Between a rollover and the reveal that deals the new row, the old specials are off sale.
    if (!m_item || !IsOnSale(m_itemHold)) return;
    UIDialogManager& dialogs = Game::OrvexUI()->DialogManager();
    if (m_claimed) {
        Logging::LogAlways("Item already claimed");
        dialogs.ShowDialogOk("GAME/SPECIAL_ALREADY_PURCHASED_TITLE", "GAME/SPECIAL_ALREADY_PURCHASED_BODY");
    } else if (m_item->IsFree()) {
        Game::Inventory()->DoPurchaseFlow(m_item, {this, &UIShopItem::OnPurchaseComplete});
    } else {
        // The dialog answers later, when this button may have been given another item or been
        // destroyed by a rebuild of the row. The callbacks therefore carry the item that was
        // confirmed, a hold that keeps a special's definition alive, and a reference to the button
        // that is tested before use.
        const CatalogItemDefinition* item = m_item;
        const std::shared_ptr<const CatalogItemDefinition> hold = m_itemHold;
        const Ref<UIShopItem> self = this;
        DialogExtensions::ShowPurchaseConfirmDialog(
            dialogs, item, {this, [self, item, hold](DialogResult result) {
                                // A special that rolled over while the player made up their mind is no longer sold.
                                if (result != DialogResult::OK || !self || !self->IsOnSale(hold)) return;
                                // The same goes for the gem price offered when shells are short.
                                Game::Inventory()->DoPurchaseFlow(
                                    item,
                                    {self.Get(),
                                     [self, hold](const PurchaseResult& done, const CatalogItemDefinition* bought) {
                                         if (self) self->OnPurchaseComplete(done, bought);
                                     }},
                                    [self, hold] { return self && self->IsOnSale(hold); });
                            }});
    }
    if (m_parent) m_parent->HideAllHints();
    // Reached by a press on a claimed special too, and before the confirmation is answered:
    // pressing an offer is enough to end the shop's lesson.
    Game::Onboarding().AcknowledgePoint("shopAvailable");
    StoreSpecials().SetActive();
}

// Compares the shared pointers, not the item ids, so a slot that has been given a new definition
// no longer matches, even if it names the same item. Items outside the daily slots, and those
// without a hold, count as on sale.
bool UIShopItem::IsOnSale(const std::shared_ptr<const CatalogItemDefinition>& shown) const {
    if (m_dailySpecialSlot == SpecialSlotType::TOTAL || !shown) return true;
    const Specials::SpecialSlot* slot = StoreSpecials().GetSlot(m_dailySpecialSlot);
    return slot && slot->m_catalogItem == shown;
}

void UIShopItem::OnClickLink() {
    NativeUtils::OpenUrl(m_UrlLink);
    // Any link is opened, but only one equal to the shop's merchandise address is counted.
    if (m_parent && m_UrlLink == m_parent->MerchStoreLink()) {
        if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
            AnalyticsExtensions::PostMerchButtonPressed(*analytics);
    }
}

void UIShopItem::OnPurchaseComplete(const PurchaseResult& result, const CatalogItemDefinition* item) {
    // The claim is read back from the offers instead of being taken for granted, so the button
    // changes only once the slot is recorded as claimed.
    if (result.IsSuccessful() && m_dailySpecialSlot != SpecialSlotType::TOTAL &&
        StoreSpecials().IsOfferClaimed(m_dailySpecialSlot))
        SetItemClaimed();
    if (result.IsSuccessful() && item) {
        if (LiveEventPelluna* events = Game::LiveEvents()) events->ClaimStoreOffer(item->ItemId);
    }
    // The purchase is on disk before anything else happens, so that a kill now loses nothing: a bundle's items, which
    // are otherwise handed out over the next frames, are granted first.
    Game::Inventory()->ProcessAllBulkItems();
    Game::Instance()->SaveGame(true);
    // Comes last because the presentation runs over several frames, after the save. It is started
    // for a failed purchase too, and the shop's sequence then ends at once.
    if (m_parent) Game::Instance()->StartSequence(m_parent->OnPurchaseComplete(result, item));
}
