/*
 * Carries the game's part of the cloud record to and from its saved text, and judges whether a
 * local and a cloud record differ enough to matter. Describe names the fields, FromSaveFormat
 * fills a record through them, and Copy goes through the same text. ShouldIgnoreConflict compares
 * only owned items and balances.
 */
#include "game/save/CloudSaveDataPelluna.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "economy/catalog/ItemKinds.h"

// Currencies that are not listed here are skipped by the conflict check, however far apart they
// are.
const std::map<std::string, int> CloudSaveDataPelluna::CURRENCY_CONFLICT_THRESHOLDS = {{"GM", 5}, {"ST", 150}};

void CloudSaveDataPelluna::CurrencyState::Describe(Fields& fields) {
    fields("code", code);
    fields("amount", amount);
}

void CloudSaveDataPelluna::Describe(Fields& fields) {
    CloudSaveData::Describe(fields);
    fields("ownedItems", ownedItems);
    fields("onboarding", onboarding);
    fields("aquarium", aquarium);
    fields("character", character);
    fields("achievementManagerState", achievementManagerState);
    fields("customNamesState", customNamesState);
    fields("currency", currency);
    fields("specials", specials);
    fields("gifts", gifts);
}

std::shared_ptr<CloudSaveDataPelluna> CloudSaveDataPelluna::FromSaveFormat(const std::string& json) {
    auto record = std::make_shared<CloudSaveDataPelluna>();
    // Text that cannot be read yields null instead of a half-filled record, so callers have to
    // check.
    if (!Records::Overwrite(json, *record)) return nullptr;
    return record;
}

// The round trip through text makes the copy's items anew rather than sharing them. A field left
// out of Describe would be lost here, and the result is null if the text does not read back.
std::shared_ptr<CloudSaveData> CloudSaveDataPelluna::Copy() const { return FromSaveFormat(ToSaveFormat()); }

bool CloudSaveDataPelluna::IsSound() const {
    // A record without balances is sound, and so is a balance of exactly zero.
    return !currency || std::ranges::none_of(*currency, [](const CurrencyState& entry) { return entry.amount < 0; });
}

int CloudSaveDataPelluna::GetNumberOfFish() const {
    // The set counts a fish once even if several entries carry its id.
    std::set<std::string> fish;
    for (const OwnedItemPtr& item : ownedItems.Items) {
        if (item && item->ItemClass == ItemClasses::ITEM_CLASS_FISH) fish.insert(item->ItemId);
    }
    return static_cast<int>(fish.size());
}

bool CloudSaveDataPelluna::ShouldIgnoreConflict(const CloudSaveData& fromCloud) const {
    const auto* cloud = dynamic_cast<const CloudSaveDataPelluna*>(&fromCloud);
    if (!cloud) return false;
    if (!ownedItems.Items.empty()) {
        if (cloud->ownedItems.Items.empty()) return false;
        // Powerups are left out, so gaining or spending one is no conflict by itself.
        const auto withoutPowerups = [](const OwnedItems& items) {
            std::vector<const OwnedItem*> kept;
            for (const OwnedItemPtr& item : items.Items) {
                if (item && item->ItemClass != ItemClasses::ITEM_CLASS_POWERUP) kept.push_back(item.get());
            }
            return kept;
        };
        const std::vector<const OwnedItem*> mine = withoutPowerups(ownedItems);
        const std::vector<const OwnedItem*> theirs = withoutPowerups(cloud->ownedItems);
        if (mine.size() != theirs.size()) return false;
        // Entries are compared place by place, so the same items in another order count as a
        // conflict.
        for (size_t i = 0; i < mine.size(); ++i) {
            if (mine[i]->ItemId != theirs[i]->ItemId || mine[i]->RemainingUses != theirs[i]->RemainingUses)
                return false;
        }
    }
    if (currency && cloud->currency) {
        // The threshold itself still passes: GM at 12 against 17 differs by 5 and is ignored,
        // while 12 against 18 is a conflict. A currency that only one side lists is not compared.
        for (const CurrencyState& local : *currency) {
            const auto threshold = CURRENCY_CONFLICT_THRESHOLDS.find(local.code);
            if (threshold == CURRENCY_CONFLICT_THRESHOLDS.end()) continue;
            for (const CurrencyState& remote : *cloud->currency) {
                if (remote.code == local.code && std::abs(local.amount - remote.amount) > threshold->second)
                    return false;
            }
        }
    }
    return true;
}
