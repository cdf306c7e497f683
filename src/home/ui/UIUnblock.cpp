/*
 * Fills one confirm panel for two uses: clearing a rock from a placement, or refreshing the
 * prizes. Each setter writes the same three labels, so the one called last decides what the panel
 * asks.
 */
#include "home/ui/UIUnblock.h"

#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/graphics/Label.h"
#include "game/Game.h"
#include "ui/localisation/ExtentionsLocalisation.h"

REGISTER_TYPE(UIUnblock);

void UIUnblock::Describe(Fields& fields) {
    fields.Required("m_text", m_text);
    fields.Required("m_buttonText", m_buttonText);
    fields.Required("m_cost", m_cost);
}

void UIUnblock::SetUnblockInfo(Ref<AquariumPlacement> placement) {
    m_selected = placement;
    if (!placement) return;
    ExtentionsLocalisation::SetLocalisionTerm(m_text.Get(), "GAME/CLEAR_THIS_ROCK");
    ExtentionsLocalisation::SetLocalisionTerm(m_buttonText.Get(), "GAME/CLEAR");
    m_item = Game::Inventory()->GetCatalogItemById(placement->Id());
    // The item only decides whether a price is shown. The figure itself is the inventory's deco
    // slot cost, which is asked for without naming the rock.
    if (m_item) {
        m_cost->SetText("<sprite=1>" + std::to_string(Game::Inventory()->GetDecoSlotCost()));
    } else {
        Log::Error("Clicked blocked AquariumPlacement that has no corresponding item");
        m_cost->SetText("?");
    }
}

void UIUnblock::SetRefreshInfo(int cost) {
    ExtentionsLocalisation::SetLocalisionTerm(m_text.Get(), "GAME/REFRESH_CONFIRM_BODY");
    ExtentionsLocalisation::SetLocalisionTerm(m_buttonText.Get(), "GAME/REFRESH_CONFIRM_BUTTON");
    m_cost->SetText("<sprite=1>" + std::to_string(cost));
}
