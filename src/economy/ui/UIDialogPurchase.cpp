/*
 * Fills the purchase confirmation from the bundle carried by its setup. SetUpDialog first lets
 * SetUpPurchaseDialog write the button texts into that setup and choose the body, and only then
 * runs the basic dialog's own set-up. The bundle's type picks one of two fillers, for an amount of
 * currency or for a single item, and each switches its own panel on through SetBodyPanel, which
 * turns the others off. Missing data is logged and ends the filling early, but the dialog's set-up
 * still goes on.
 */
#include "economy/ui/UIDialogPurchase.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKindTerms.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/shop/UIShopItem.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "game/ui/UI.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"

REGISTER_TYPE(UIDialogPurchase);

using ExtensionsStyledText::TextStyle;

// Fields named without Required may be absent: the images among them are tested before use, and
// the two frame sprites are only passed on. The required labels and m_generalPurchaseImage are
// dereferenced with no test, so making one of them optional means adding a test wherever it is
// used.
void UIDialogPurchase::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_button0Image", m_button0Image);
    fields.Required("m_panelCurrencyPurchase", m_panelCurrencyPurchase);
    fields.Required("m_currencyPurchaseAmount", m_currencyPurchaseAmount);
    fields.Required("m_currencyPurchaseName", m_currencyPurchaseName);
    fields("m_currencyPurchaseImage", m_currencyPurchaseImage);
    fields.Required("m_panelItemPurchase", m_panelItemPurchase);
    fields.Required("m_generalPurchaseImage", m_generalPurchaseImage);
    fields.Required("m_fishPurchaseImageHolder", m_fishPurchaseImageHolder);
    fields.Required("m_itemPurchaseName", m_itemPurchaseName);
    fields.Required("m_itemPurchaseRarity", m_itemPurchaseRarity);
    fields.Required("m_itemPurchaseSet", m_itemPurchaseSet);
    fields("m_normalFrame", m_normalFrame);
    fields("m_rareFrame", m_rareFrame);
    fields("m_itemFrame", m_itemFrame);
    fields("m_sunbursts", m_sunbursts);
}

void UIDialogPurchase::SetUpDialog() {
    SetUpPurchaseDialog(SetupAs<Setup>());
    UIDialogBasic::SetUpDialog();
}

// Built on the first call and kept, so it must not be called before the fields are filled, and a
// panel replaced later would not be noticed. The first entry is null when the dialog has no basic
// body.
const std::vector<Ref<SceneObject>>& UIDialogPurchase::BodyPanels() {
    if (m_bodyPanels.empty()) {
        m_bodyPanels = {m_body ? Ref<SceneObject>(m_body->Owner()) : nullptr, m_panelCurrencyPurchase,
                        m_panelItemPurchase};
    }
    return m_bodyPanels;
}

// Switches every listed panel, on or off, so a dialog set up twice shows no leftover from the
// first time. A null panel, or one outside the list, matches no entry and hides them all.
void UIDialogPurchase::SetBodyPanel(const Ref<SceneObject>& panel) {
    for (const Ref<SceneObject>& each : BodyPanels()) {
        if (each) each->SetActive(each == panel);
    }
}

void UIDialogPurchase::SetSunbursts(Color color) {
    for (const Ref<Image>& sunburst : m_sunbursts) {
        if (!sunburst) continue;
        sunburst->Owner()->SetActive(true);
        sunburst->SetColor(color);
    }
}

void UIDialogPurchase::SetUpPurchaseDialog(Setup* setup) {
    // Returning here leaves the panels and buttons untouched, and SetUpDialog still runs the basic
    // set-up afterwards.
    if (!setup || !setup->purchaseBundle) {
        Logging::LogError("UIDialogPurchase needs a bundle to show");
        return;
    }
    const CatalogItemDefinition* bundle = setup->purchaseBundle;
    // The price is no term, so the buttons' texts are made final here.
    const CurrencyAmount price = bundle->GetPrice();
    // A price of 250 gives the text "250"; 0 or a negative amount gives the localised word for
    // free.
    setup->SetupButton(DialogResult::OK,
                       price.amount <= 0 ? StringTable::Localise("GAME/FREE") : std::to_string(price.amount));
    setup->SetupButton(DialogResult::NO, StringTable::Localise("GAME/BACK"));
    setup->DontLocalise(LocaliseFlags::BUTTONS);
    // The icon goes with the number: a free bundle hides it, and a later priced one shows it
    // again. Without a UI to ask, the icon keeps the sprite it had but is still shown.
    if (m_button0Image) {
        const Ref<::UI> ui = GameOrvex::OrvexUI().As<::UI>();
        if (price.amount > 0 && ui) m_button0Image->SetSprite(ui->GetSpriteForCurrency(price.code));
        m_button0Image->Owner()->SetActive(price.amount > 0);
    }
    // The buttons are already set by now, so a bundle of neither type leaves a dialog with its
    // price but with the body panels as they were.
    switch (ItemExtensions::GetBundleType(bundle)) {
        case ItemExtensions::BundleType::ITEM: SetUpItemBundle(bundle); break;
        case ItemExtensions::BundleType::CURRENCY: SetUpCurrencyBundle(bundle); break;
        case ItemExtensions::BundleType::NONE: Logging::LogError("Shouldnt be purchasing non bundle items."); break;
    }
}

void UIDialogPurchase::SetUpCurrencyBundle(const CatalogItemDefinition* purchaseBundle) {
    SetSunbursts(STANDARD_SUNBURST_COLOR);
    SetBodyPanel(m_panelCurrencyPurchase);
    // The amount comes from inside the bundle, while the description and picture come from the
    // catalogue's entry for the bundle's own id. Both are needed before any label is written.
    const CurrencyAmount* amount = ItemExtensions::GetBundledCurrency(purchaseBundle);
    const CatalogItemDefinition* listed = Game::Inventory()->GetCatalogItemById(purchaseBundle->ItemId);
    if (!amount || !listed) {
        Logging::LogError("UIDialogPurchase: " + purchaseBundle->ItemId + " is not in the catalogue");
        return;
    }
    // The shop's own colours for shells and gems.
    const Color outline =
        (amount->code == CurrencyCodes::SOFT ? UIShopItem::m_currencyColor : UIShopItem::m_premiumColor).ToColor();
    // Any code other than SOFT gets the premium outline, so a further currency would need its own
    // case above.
    ExtensionsStyledText::SetStyle(m_currencyPurchaseAmount.Get(), TextStyle::COLORED, outline, 0.4f);
    m_currencyPurchaseAmount->SetText(std::to_string(amount->amount));
    m_currencyPurchaseName->SetTerm(listed->Description);
    ExtensionsStyledText::SetStyle(m_currencyPurchaseName.Get(), TextStyle::COLORED, OUTLINE_COLOR, 0.4f);
    if (m_currencyPurchaseImage) {
        const Ref<Sprite> picture = ItemExtensions::GetShopSprite(listed);
        m_currencyPurchaseImage->SetSprite(picture);
        m_currencyPurchaseImage->Owner()->SetActive(picture != nullptr);
    }
}

void UIDialogPurchase::SetUpItemBundle(const CatalogItemDefinition* purchaseBundle) {
    SetBodyPanel(m_panelItemPurchase);
    // The panel is already on at this point; with no item inside, its labels, picture and
    // sunbursts stay as they were.
    const CatalogItemDefinition* item = ItemExtensions::GetBundledItem(purchaseBundle);
    if (!item) {
        Logging::LogError("UIDialogPurchase: the bundle " + purchaseBundle->ItemId + " holds no known item");
        return;
    }
    const auto styled = [](const Ref<Label>& label, const std::string& term) {
        label->SetTerm(term);
        ExtensionsStyledText::SetStyle(label.Get(), TextStyle::COLORED, OUTLINE_COLOR, 0.4f);
    };
    styled(m_itemPurchaseName, item->DisplayName);

    const bool rare = ItemExtensions::GetRarity(item) == ItemDistribution::RARE;
    if (item->ItemClass == ItemClasses::ITEM_CLASS_FISH) {
        m_generalPurchaseImage->Owner()->SetActive(false);
        // The member is cleared as the old portrait is destroyed, so a failed load below leaves
        // null and not a reference to a destroyed object. Without this step a second set-up would
        // put two portraits in the holder.
        if (m_fishPortrait) Destroy(std::exchange(m_fishPortrait, nullptr));
        // A fish is shown by an instance of its own template, found by item id, where other items
        // use a card sprite in a frame.
        if (const Ref<SceneObject> portrait = Resources::Load<SceneObject>("UIImages/" + item->ItemId)) {
            m_fishPortrait = Instantiate(portrait, m_fishPurchaseImageHolder);
        } else {
            Logging::LogError("Couldnt find portrait for " + item->ItemId);
        }
    } else {
        const Ref<Sprite> card = ItemExtensions::GetCardSprite(item);
        m_generalPurchaseImage->Owner()->SetActive(card != nullptr);
        m_generalPurchaseImage->SetSprite(card);
        if (m_itemFrame) m_itemFrame->SetSprite(rare ? m_rareFrame : m_normalFrame);
    }
    SetSunbursts(rare ? RARE_SUNBURST_COLOR : STANDARD_SUNBURST_COLOR);
    // A bundle inside the bundle has no rarity to name.
    const ItemDistribution rarity = ItemExtensions::GetRarity(item);
    // The label is switched both ways, so one hidden for an item without rarity comes back for the
    // next item that has one.
    m_itemPurchaseRarity->Owner()->SetActive(rarity != ItemDistribution::TOTAL);
    if (rarity != ItemDistribution::TOTAL) styled(m_itemPurchaseRarity, TermDefines::ToLocalisationTerm(rarity));

    const std::string setName = ItemExtensions::GetSetDisplayName(item);
    // An item that belongs to no set gives an empty name, and its label is hidden.
    m_itemPurchaseSet->Owner()->SetActive(!setName.empty());
    if (!setName.empty()) styled(m_itemPurchaseSet, setName);
}
