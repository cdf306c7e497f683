/*
 * Collects the player's support record in Gather and names its fields in Describe, each calling
 * its base version first.
 */
#include "game/support/SupportData.h"

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "game/Game.h"
#include "live/events/LiveEventFeature.h"

REGISTER_TYPE(SupportData);

void SupportData::Describe(Fields& fields) {
    SupportDataLite::Describe(fields);
    fields("premium", m_premium);
    fields("shells", m_shells);
    fields("currentEvent", m_currentEvent);
    fields("eventState", m_eventState);
    fields("saveData", m_saveData);
    fields("owned", m_owned);
}

void SupportData::Gather() {
    SupportDataLite::Gather();
    const InventoryPelluna& inventory = *Game::Inventory();
    m_premium = inventory.GetCurrency(CurrencyCodes::PREMIUM);
    m_shells = inventory.GetCurrency(CurrencyCodes::SOFT);
    m_owned = inventory.GetOwnedItems();
    m_saveData = GatherSaveData();
    // Without the live event feature both event fields keep their earlier values, which are empty
    // on a fresh object. With the feature but no current event, the name becomes an empty string.
    if (auto* events = GameOrvex::GetFeature<LiveEventFeature>()) {
        m_currentEvent = events->SupportGetCurrentEventName().value_or("");
        m_eventState = events->SupportGetEventState();
    }
}
