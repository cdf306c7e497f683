#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>
#include "minigames/achievements/AchievementManager.h"

#include "aquarium/AquariumSave.h"
#include "economy/inventory/OwnedItems.h"
#include "economy/offers/OfferManager.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "live/gifts/GiftManager.h"
#include "services/cloudsave/CloudSaveData.h"

/// The game's cloud record: what the player owns, the aquarium, the chosen fish, names, balances and the shop's
/// specials, besides what every record holds.
class CloudSaveDataPelluna : public CloudSaveData {
public:
    struct CurrencyState {
        void Describe(Fields& fields);
        const std::string& Code() const { return code; }
        int Amount() const { return amount; }

        std::string code;
        int amount = 0;
    };

    /// The largest difference in a currency that is still the same progress. Other currencies never differ.
    static const std::map<std::string, int> CURRENCY_CONFLICT_THRESHOLDS;

    void Describe(Fields& fields) override;

    /// The number of fish, so that records order by how far the player came.
    int GetSortValue() const override { return GetNumberOfFish(); }
    std::shared_ptr<CloudSaveData> Copy() const override;
    bool ShouldIgnoreConflict(const CloudSaveData& fromCloud) const override;
    /// No balance below zero.
    bool IsSound() const override;

    static std::shared_ptr<CloudSaveDataPelluna> FromSaveFormat(const std::string& json);
    /// Distinct fish owned.
    int GetNumberOfFish() const;

    OwnedItems ownedItems;
    OnboardingManagerPelluna::SavedData onboarding;
    AquariumSave aquarium;
    std::string character;
    std::optional<AchievementManager::AchievementManagerState> achievementManagerState;
    std::optional<CustomNameSaves> customNamesState;
    std::optional<std::vector<CurrencyState>> currency;
    std::optional<OfferManager::StoreSpecials> specials;
    std::optional<GiftState> gifts;
};
