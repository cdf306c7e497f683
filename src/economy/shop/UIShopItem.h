#pragma once

#include <memory>
#include <optional>
#include <string>

#include "economy/offers/OfferManager.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

struct CatalogItemDefinition;
struct PurchaseResult;
class Image;
class Label;
class RectTransform;
class Sprite;
class UIButtonPelluna;
class UIShop;

/// The look of an amount: its letters shade from top to bottom inside an outline.
struct ShopTextMaterial {
    void Describe(Fields& fields);

    Color top = Color::WHITE, bottom = Color::WHITE, outline = Color::BLACK;
};

/// One button of the shop: a daily special, a pack of the coin store, or the merchandise link. It shows the item's
/// picture, its price or "free", and buys it (or opens the link) when pressed.
class UIShopItem : public Component {
public:
    using SpecialSlotType = OfferManager::StoreSpecials::SpecialSlotType;
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class ItemBadgeType { NONE = 0, mostPopular = 1, bestValue = 2, onSale = 3, TOTAL = 4 };

    /// Shared with the purchase dialog, which outlines the amounts in them.
    static constexpr Color32 m_currencyColor{113, 14, 44, 255};
    static constexpr Color32 m_premiumColor{23, 48, 97, 255};

    void Describe(Fields& fields) override;

    void Init(Ref<UIShop> parent);
    void SetItem(const CatalogItemDefinition* item, SpecialSlotType dailySpecialSlot, ItemBadgeType badge);
    void SetItemClaimed();
    /// Give the animation's length, 0 without one.
    float Show(bool withAnim);
    float Hide(bool withAnim);
    bool IsHidden() const;

    void OnClickPurchase();
    void OnClickLink();
    void OnPurchaseComplete(const PurchaseResult& result, const CatalogItemDefinition* item);

    Ref<UIButtonPelluna> ShopButton() const { return m_purchase; }
    const CatalogItemDefinition* Item() const { return m_item; }
    SpecialSlotType DailySpecialSlot() const { return m_dailySpecialSlot; }
    bool IsClaimed() const { return m_claimed; }
    bool IsUrlLink() const { return m_isUrlLink; }
    void MakeLink(std::string url) { m_isUrlLink = true, m_UrlLink = std::move(url); }
    Ref<Label> CostText() const { return m_cost; }
    Ref<Label> ValueText() const { return m_value; }
    Ref<Image> CurrencyIcon() const { return m_imageCost; }
    Ref<SceneObject> ConversionArrow() const { return m_conversionArrow; }

protected:
    void Update() override;

private:
    void SetBadge(ItemBadgeType badge);
    void SetPrice();
    void SetContent();
    void ShowPortrait(const CatalogItemDefinition& shown);
    bool IsOnSale(const std::shared_ptr<const CatalogItemDefinition>& shown) const;
    static void SetMaterial(Label& label, const ShopTextMaterial& material);

    Ref<UIShop> m_parent;
    Ref<UIButtonPelluna> m_purchase;
    Ref<SceneObject> m_animateObject;
    Curve m_bounce;
    Ref<RectTransform> m_scroller;
    Ref<Image> m_frame;
    Ref<Sprite> m_regularFrame, m_rareFrame;
    Ref<Image> m_imageDeco;
    Ref<SceneObject> m_fishPortraitHolder;
    Ref<SceneObject> m_fishPortrait;
    Ref<Image> m_imageCost;
    Ref<Label> m_cost, m_value, m_textAmountRare;
    /// The price's left edge as the template leaves room for the currency's icon.
    std::optional<float> m_costLeftBesideIcon;
    Color m_generalColor = Color::WHITE, m_generalHighlight = Color::BLACK;
    Color m_rareColor = Color::WHITE, m_rareHighlight = Color::BLACK;
    Color m_extrasOutlineColor = Color::BLACK;
    std::vector<Ref<Label>> m_starterOutlineTexts;
    ShopTextMaterial m_premiumMat, m_softMat;
    Ref<SceneObject> m_conversionArrow;
    Ref<SceneObject> m_badgeBestValue, m_badgeMostPopular, m_badgeOnSale, m_bestValueShing, m_onSaleAnimation;
    Ref<Label> m_badgeText;

    const CatalogItemDefinition* m_item = nullptr;
    /// A daily special is a copy that its slot drops at a rollover or a cloud restore: the button keeps the one it
    /// shows alive, and a purchase asks whether it is still on sale.
    std::shared_ptr<const CatalogItemDefinition> m_itemHold;
    bool m_claimed = false;
    SpecialSlotType m_dailySpecialSlot = SpecialSlotType::TOTAL;
    bool m_isUrlLink = false;
    std::string m_UrlLink;
    Ref<RectTransform> m_transform;
};
