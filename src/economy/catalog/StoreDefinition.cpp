/*
 * Lists the serialised fields of a store, its shelf items and its marketing texts, and extracts an
 * item's badge from its custom data.
 */
#include "economy/catalog/StoreDefinition.h"

#include "engine/core/Fields.h"

void StoreItem::Describe(Fields& fields) {
    fields.Named("item", "ItemId", ItemId);
    fields("VirtualCurrencyPrices", VirtualCurrencyPrices);
    fields("CustomData", CustomData);
    fields("DisplayPosition", DisplayPosition);
}

// The text is parsed anew on each call. If it does not parse, the lookup runs on a default Json
// instead.
std::string StoreItem::GetBadge() const { return Json::Parse(CustomData).value_or(Json())["badge"].AsString(); }

void StoreMarketingModel::Describe(Fields& fields) {
    fields("DisplayName", DisplayName);
    fields("Description", Description);
    fields("CustomData", CustomData);
}

void StoreDefinition::Describe(Fields& fields) {
    fields("StoreId", StoreId);
    fields("Store", Store);
    fields("MarketingData", MarketingData);
}
