#pragma once

#include <vector>

#include "economy/catalog/CatalogItemDefinition.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

class Image;
class Label;
class Sprite;

/// Asks the player to confirm buying a bundle from the shop. Its title is the bundle's name; its body shows the
/// currency or the one item inside; its OK button carries the price.
class UIDialogPurchase : public UIDialogBasic {
public:
    struct Setup : UIDialogManager::UIDialogSetup {
        Setup() { resourceId = "dialogPurchase"; }

        const CatalogItemDefinition* purchaseBundle = nullptr;
        Ref<Sprite> image;  ///< Not shown.
    };

    static constexpr Color STANDARD_SUNBURST_COLOR = Color32{187, 197, 208, 45}.ToColor();
    static constexpr Color RARE_SUNBURST_COLOR = Color32{214, 184, 140, 92}.ToColor();
    static constexpr Color OUTLINE_COLOR = Color32{50, 55, 126, 255}.ToColor();

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

    void SetUpPurchaseDialog(Setup* setup);
    void SetUpCurrencyBundle(const CatalogItemDefinition* purchaseBundle);
    void SetUpItemBundle(const CatalogItemDefinition* purchaseBundle);
    void SetBodyPanel(const Ref<SceneObject>& panel);
    /// The basic dialog's own body, the currency panel and the item panel.
    const std::vector<Ref<SceneObject>>& BodyPanels();

protected:
    void OnClosed() override {}

private:
    void SetSunbursts(Color color);

    Ref<Image> m_button0Image;
    Ref<SceneObject> m_panelCurrencyPurchase;
    Ref<Label> m_currencyPurchaseAmount, m_currencyPurchaseName;
    Ref<Image> m_currencyPurchaseImage;
    Ref<SceneObject> m_panelItemPurchase;
    Ref<Image> m_generalPurchaseImage;
    Ref<SceneObject> m_fishPurchaseImageHolder;
    Ref<Label> m_itemPurchaseName, m_itemPurchaseRarity, m_itemPurchaseSet;
    Ref<Sprite> m_normalFrame, m_rareFrame;
    Ref<Image> m_itemFrame;
    std::vector<Ref<Image>> m_sunbursts;

    Ref<SceneObject> m_fishPortrait;
    std::vector<Ref<SceneObject>> m_bodyPanels;
};
