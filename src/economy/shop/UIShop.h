#pragma once

#include <string>

#include "economy/shop/UIShopItem.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UIFloatingScreen.h"

class GameStateShop;
class Image;
class Label;
class ScrollView;

/// The shop over the home: the daily specials with their countdown, the coin store's packs and the merchandise link,
/// in one scrolling list. The first visit, and each new day, reveals the specials one by one.
class UIShop : public UIFloatingScreen {
public:
    using ItemBadgeType = UIShopItem::ItemBadgeType;
    using SpecialSlotType = UIShopItem::SpecialSlotType;

    static constexpr const char* ITEM_TEMPLATE = "shopItem";
    static constexpr const char* MERCH_TEMPLATE = "shopMerchItem";

    void Describe(Fields& fields) override;

    using UIFloatingScreen::Init;
    void Init(Ref<GameStateShop> state);
    void Show() override;
    void Hide() override;
    void OnEnter() override;

    void SetDirty() { m_isSetUp = false; }
    void ForceButtonRefresh() { m_isSetUp = false; }
    void OnClickExit();
    Ref<ScrollView> UIScroller() const { return m_scroller; }
    bool IsSettled() const { return IsInteractive(); }

    /// Queues a bought item, or each item of a bought bundle, as an award for the home to present.
    void AddBundleItem(const std::string& itemId, int amount);
    Sequence OnPurchaseComplete(PurchaseResult result, const CatalogItemDefinition* item);

    static std::string GetBadgeTerm(ItemBadgeType badge);
    static ItemBadgeType ToBadge(std::string_view name);

    bool RolloverInProgress() const { return m_rolloverInProgress; }
    std::vector<Ref<UIShopItem>> DailySpecialButtons() const;
    std::vector<Ref<UIShopItem>> CoinButtons() const;
    Ref<UIShopItem> MerchButton() const;
    /// The running live event's bundle offer, while it is on sale; none otherwise.
    Ref<UIShopItem> EventBundleButton() const;
    Ref<Label> SpecialsTimer() const { return m_specialsRefreshTimer; }
    /// The merchandise store's address, a setting: a press of a link to it is counted.
    const std::string& MerchStoreLink() const { return m_merchStoreLink; }

protected:
    void OnShowComplete() override;
    void UpdateElement(float dt) override;
    void LateUpdate() override;

private:
    void SetUpScreen();
    void SetupDailySpecials();
    void SetupEventBundle();
    void ResetDailySpecialsContainer();
    Ref<UIShopItem> AddItemButton(const CatalogItemDefinition* item, Ref<SceneObject> section,
                                  Ref<SceneObject> itemTemplate);
    void ValidateDailyOffers();
    void UpdateLocalisation();
    void UpdateSpecialsTimer();
    void OnSecondUpdate();
    Sequence SequenceSpecialsRollover();
    void DoShopTutorial();
    /// Moves the first visit's lesson off the other specials, for the window's shape.
    void PlaceShopSpecialHint();
    void OnCloudRestoreComplete();
    static void DestroyButtons(Ref<SceneObject> section);
    static std::vector<Ref<UIShopItem>> Buttons(Ref<SceneObject> section);

    Ref<GameStateShop> m_parent;
    Ref<SceneObject> m_dailySpecialsContainer, m_coinItemsContainer, m_merchandiseContainer;
    Ref<SceneObject> m_eventBundleSection;    ///< The banner and the offer, shown only while it is on sale.
    Ref<SceneObject> m_eventBundleContainer;  ///< Where the offer's button goes.
    Ref<Image> m_eventBundleIcon;             ///< The live event's icon beside it.
    Ref<ScrollView> m_scroller;
    Ref<Label> m_specialsRefreshTimer;
    Ref<SceneObject> m_shopItemTemplate;
    bool m_isSetUp = false;
    bool m_aligned = false;
    int m_waitForFrames = 2;
    std::string m_timer;
    std::string m_dayTag, m_hourTag, m_minTag, m_secTag;
    bool m_rolloverInProgress = false;
    std::string m_merchStoreLink;
    bool m_secondsRegistered = false;
    SequenceHandle m_rollover;
    Vec2 m_hintWindow{};  ///< The window's size in pixels when the specials' lesson was last placed.
    bool m_hintWindowChanged = false;
};
