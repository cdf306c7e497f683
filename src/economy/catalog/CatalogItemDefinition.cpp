/*
 * Converts catalogue items to and from JSON and answers questions about their prices and bundles.
 * Reading takes two passes: the common fields come first, because the item class among them picks
 * the record that the custom data is then read into. Writing puts both parts back into one object.
 */
#include "economy/catalog/CatalogItemDefinition.h"

#include <algorithm>

#include "framework/diagnostics/Logging.h"

void BundleJSON::Describe(Fields& fields) {
    fields("BundledItems", BundledItems);
    fields("BundledCurrencyAmounts", BundledCurrencyAmounts);
}

void CatalogItemDefinition::Describe(Fields& fields) {
    fields.Required("ItemId", ItemId);
    fields.Required("ItemClass", ItemClass);
    fields.Term("DisplayName", DisplayName);
    fields.Term("Description", Description);
    fields("PricesSerialised", PricesSerialised);
    fields("CatalogItemBundleInfo", CatalogItemBundleInfo);
    fields("IsStackable", IsStackable);
    fields("IsConsumable", IsConsumable);
}

int CatalogItemDefinition::GetPrice(const std::string& code) const {
    // The first entry with this code wins. A missing code gives -1, which keeps "not sold for
    // this" apart from a price of 0.
    const auto price = std::ranges::find(PricesSerialised, code, &CurrencyAmount::code);
    return price != PricesSerialised.end() ? price->amount : PRICE_NO_PRICE;
}

CurrencyAmount CatalogItemDefinition::GetPrice() const {
    if (!PricesSerialised.empty()) return PricesSerialised.front();
    Logging::LogError("Price for " + ItemId + " not defined");
    return {"", PRICE_NO_PRICE};
}

bool CatalogItemDefinition::IsBundle() const {
    return !CatalogItemBundleInfo.BundledItems.empty() || !CatalogItemBundleInfo.BundledCurrencyAmounts.empty();
}

void FieldCodec<CatalogItemDefinition>::Read(CatalogItemDefinition& item, const Json& json, FieldReader& reader) {
    const Fields fields = Fields::Of(item);
    fields.Read(json, reader, "CustomData");
    fields.Verify(reader);

    const Json& custom = json["CustomData"];
    // Null and the empty string both mean no custom data; the latter is what Write stores for an
    // item without a record.
    if (custom.IsNull() || custom == Json("")) return;
    const FieldReader::Step step(reader, "CustomData");
    item.CustomData = CatalogItemCustomDataBase::CreateForClass(item.ItemClass);
    // Text that parses is read in its parsed form; otherwise the value itself is read, which
    // covers a plain object.
    Fields::Of(*item.CustomData).Read(Json::Parse(custom.AsString()).value_or(custom), reader);
}

Json FieldCodec<CatalogItemDefinition>::Write(const CatalogItemDefinition& item) {
    Json json = Fields::Of(item).Write();
    json.Set("CustomData", item.CustomData ? Records::ToJson(*item.CustomData) : "");
    return json;
}
