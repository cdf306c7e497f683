#pragma once

#include <optional>
#include <string>
#include <utility>

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/CurrencyState.h"
#include "engine/core/Fields.h"
#include "engine/core/Json.h"

// What the wear tests that buy read back from a save: the shells, and what the goods bought cost.

/// The decorations the player buys, and their price in shells.
constexpr std::pair<const char*, int> GOODS[] = {
    {"pipeBend", 120}, {"pipeStack", 120}, {"coralFan", 150}, {"coralTube", 150}};

/// The shells that the goods in a record of owned items cost.
inline int SpentOn(const std::string& ownedItems) {
    const std::optional<Json> json = Json::Parse(ownedItems);
    int spent = 0;
    if (!json || !json->IsObject() || !json->Find("Items")) return spent;
    for (const Json& item : json->Find("Items")->Items()) {
        const Json* id = item.Find("ItemId");
        const Json* uses = item.Find("RemainingUses");
        for (const auto& [good, price] : GOODS) {
            if (id && uses && id->AsString() == good) spent += price * int(uses->AsInt64(0));
        }
    }
    return spent;
}

inline int ShellsIn(const std::string& currencies) {
    std::optional<CurrencyState> purse = Records::FromJson<CurrencyState>(currencies);
    return purse ? purse->GetCurrency(CurrencyCodes::SOFT) : -1;
}
