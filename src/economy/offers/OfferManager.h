#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/StoreDefinition.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/RewardList.h"
#include "engine/assets/Asset.h"
#include "engine/core/DateTime.h"
#include "foundation/random/RegrowthSelector.h"
#include "foundation/random/ZarnSelector.h"
#include "framework/save/StateSaveBase.h"

class SceneObject;
class SpriteRenderer;
template <class T>
class StateSaveContainer;

/// What a clam pearl can hold: one row of the clam's selector.
class ClamPrizeDefinition;

/// A weighted table of pickups that the aquarium drops, each pick growing back slowly.
class CurrencyDropTable : public Asset {
public:
    struct Drop {
        void Describe(Fields& fields);

        Ref<SceneObject> m_pickup;
        RegrowthSelectionParams m_chance;
    };

    void Describe(Fields& fields) override { fields("m_drops", m_drops); }
    void Init();
    /// Null when the table is empty.
    Ref<SceneObject> GetDrop();

private:
    std::vector<Drop> m_drops;
    RegrowthSelector<Ref<SceneObject>> m_selector;
};

/// The clam's prize timer, the prize machine, the daily specials and the advert offers. `Game` holds one, loaded from
/// the "offers" asset, and hands it out as `Game::Offers()`.
///
/// Times are saved as milliseconds since 1970 on the local clock.
class OfferManager : public Asset {
public:
    static constexpr int GEM_TO_SHELL_CONVERSION_FALLBACK = 20;
    static constexpr int SMALL_DECO_BATCH_SIZE = 2;
    static constexpr int POWERUP_PRIZE_SIZE = 5;
    static constexpr const char* MINIGAME_TRACKING_STAT = "warpGates";

    enum class PrizeTypes { COMMON_FISH, RARE_FISH, COMMON_DECO, RARE_DECO, SOFT_CURRENCY, PREMIUM_CURRENCY, TOTAL };
    enum class PrizeSet { NORMAL, RARE };
    enum class RandomPickupDrops { NONE, SPACE_DROP, DECO_BASIC, TOTAL };
    enum class EggRarityType { NONE, COMMON, RARE, EPIC, TOTAL };
    enum class MissionType { INTRO_SHELLS, MOONSTONES };

    /// The clam in the aquarium: ready to open once its hatch time has passed since the timer started.
    struct Clam : StateSaveBase {
        static constexpr int CLAM_SLOTS = 3;

        void Describe(Fields& fields) override { fields("hatchingStart", hatchingStart); }
        void Init(OfferManager* parent);
        void StartHatching();
        bool IsHatching() const { return hatchingStart >= 0; }
        TimeSpan GetTimeTillClamHatch(bool clampedToZero) const;
        bool IsReadyToOpen() const { return IsHatching() && GetTimeTillClamHatch(true) == TimeSpan{}; }
        /// Ready for 28 days or more.
        bool IsReadyToGiveLongtimeReward() const { return GetTimeTillClamHatch(false).TotalDays() <= -28; }

        int64_t hatchingStart = -1;  ///< -1: never started.
        DateTime m_hatchingStart;
        OfferManager* m_parent = nullptr;
    };

    /// The prize machine's sets. An empty id is an empty slot.
    struct Prizes : StateSaveBase {
        static constexpr int PRIZE_SLOTS = 5;
        static constexpr int PRIZE_SLOTS_RARE = 3;
        static constexpr int PRIZE_SLOT_CENTER_RARE = 1;
        static constexpr int MAX_FISH_PRIZES = 3;
        static constexpr int MAX_FISH_PRIZES_SECOND_ROLL = 2;
        static constexpr float CHANCE_EXTRA_FISH_PRIZE_MAX = 0.3f;
        static constexpr float CHANCE_EXTRA_FISH_PRIZE_MIN = 0.01f;

        using Slots = std::vector<std::string>;

        void Describe(Fields& fields) override;
        void Init(OfferManager* parent);
        TimeSpan GetTimeTillRollover() const;
        bool UpdateRollover();
        void Rollover(bool resetRolloverTime);
        void ForceRollover() { Rollover(true); }

        void SelectPrizesRegular(Slots& slots, int numRefreshes);
        /// Chooses the set after the current one.
        void SelectNextPrizes() { SelectNextPrizes(RefreshCount() + 1); }
        void SelectNextPrizes(int numRefreshes);
        void SelectPrizesRare(const std::string* lastWon);
        int SelectFishPrizes(Slots& slots, int prizeIndex, int numRefreshes);
        std::optional<std::string> PickRandomPowerup(const Slots& currentPrizesPicked) const;
        void InjectPrizeCommon(const CatalogItemDefinition* item);
        bool ValidatePrizes();

        Slots& GetPrizeSetSlots(PrizeSet set);
        std::optional<std::string> GetPrize(int slot, PrizeSet set);
        const CatalogItemDefinition* GetPrizeItem(int slot, PrizeSet set);
        bool IsPrizeInSlot(int slot, PrizeSet set) { return !GetPrize(slot, set).value_or("").empty(); }
        int GetNumAvailable(PrizeSet set);
        const CatalogItemDefinition* GetPrizeItemPrevious(int slot) const;
        void ClaimPrizeSlot(int slot, PrizeSet set);
        bool IsItemCurrentlyANormalPrize(const std::string& itemId) const;
        bool NeedsRolloverAck() const { return needsRolloverAck; }
        void AcknowledgeRollover() { needsRolloverAck = false; }
        int GetPrizeSeed() const { return seed; }
        std::string GetNotificationText() const;
        Ref<SpriteRenderer> GetPrizeSpriteRenderer(int slot, PrizeSet set);
        void TestPrizeSelection();
        void TestRarePrizeSelection();

        Slots prizeSlots;
        std::optional<Slots> prizeSlotsNext;
        Slots prizeSlotsRare;
        std::optional<Slots> prizeSlotsPrev;
        int64_t rolloverTime = 0;
        int seed = 0;
        bool needsRolloverAck = false;
        OfferManager* m_parent = nullptr;

    private:
        static int RefreshCount();
    };

    /// The shop's row of daily offers.
    struct StoreSpecials : StateSaveBase {
        enum class SpecialSlotType { DAILY_SMALL, DAILY_SMALL_PAID, DAILY_LARGE, DAILY_LARGE_2, DAILY_RARE, TOTAL };
        static constexpr SpecialSlotType NONE = SpecialSlotType::TOTAL;
        static constexpr int NUM_SLOTS = static_cast<int>(SpecialSlotType::TOTAL);

        /// One offer: a sale bundle that holds the chosen item and looks like the slot's base item.
        struct SpecialSlot {
            void Describe(Fields& fields);
            void Init(const std::optional<std::string>& newItem, SpecialSlotType type);
            void SetCatalogItem(const std::optional<std::string>& newItem, SpecialSlotType type);
            void OnLoad(SpecialSlotType type) { SetCatalogItem(item, type); }
            bool HasItem() const { return m_catalogItem != nullptr; }
            void ClaimSlot() { claimed = true; }
            void ClearSlot();
            bool IsClaimed() const { return claimed; }
            bool DoesOfferNeedReplacing() const;
            const std::optional<std::string>& Item() const { return item; }
            const CatalogItemDefinition* CatalogItem() const { return m_catalogItem.get(); }

            std::optional<std::string> item;
            bool claimed = true;
            std::shared_ptr<const CatalogItemDefinition> m_catalogItem;
        };

        void Describe(Fields& fields) override;
        void Init(OfferManager* parent);
        void Rollover(bool resetRolloverTime);
        void ForceRollover() { Rollover(true); }
        void ForceHurryRollover();
        void SetRolloverTime(bool resetTimeOfDay);
        bool UpdateRollover();
        TimeSpan GetTimeTillRollover() const;
        void SetActive();
        bool IsActive() const { return m_specialsActive; }

        void SelectSpecialOffers();
        void SelectSlotSmall();
        std::optional<std::string> SelectSlotSmallNormal();
        std::optional<std::string> SelectSlotLarge(bool secondPick);
        std::optional<std::string> SelectSlotRare();
        bool CheckSpecialsForRequiredUpdate();

        bool ClaimPrizeSlot(const std::string& itemId);
        void ClaimPrizeSlot(int slot);
        bool IsOfferClaimed(SpecialSlotType slot) const;
        SpecialSlot* GetSlot(SpecialSlotType slot);
        const CatalogItemDefinition* GetPrizeItem(SpecialSlotType slot);
        int NumSlots() const { return static_cast<int>(slots ? slots->size() : 0); }
        Ref<SpriteRenderer> GetSlotSpriteRenderer(SpecialSlotType slot);
        static const CatalogItemDefinition* GetDailyFreeItem();
        static const CatalogItemDefinition* GetDailyMediumItem();
        static const CatalogItemDefinition* GetDailyExpensiveItem();
        bool NeedsRolloverAck() const { return needsRolloverAck; }
        void AcknowledgeRollover() { needsRolloverAck = false; }
        int GetSeed() const { return seed; }

        std::optional<std::vector<SpecialSlot>> slots;
        int64_t rolloverTime = 0;
        int seed = 0;
        bool needsRolloverAck = false;
        OfferManager* m_parent = nullptr;
        bool m_specialsActive = false;

    private:
        void Fill(SpecialSlotType slot, const std::optional<std::string>& itemId);
        void MakeNewSlots();
        /// The slots, which `Init` makes where the save has none, as does a call that comes before it.
        std::vector<SpecialSlot>& Slots();
    };

    OfferManager();
    ~OfferManager() override;
    void Describe(Fields& fields) override;

    void Init();
    /// The clam's three reminders (ready, a week on, a long time) and the new prizes, built when the player leaves.
    void RegisterNotifications();
    /// Its records are there once `Init` has run.
    bool IsInitialised() const { return m_storeSpecialsContainer != nullptr; }
    /// Writes the clam, the prizes and the specials.
    void Save();
    /// Once a second.
    void UpdatePrizeRollover();
    /// Once a frame, from the home.
    void UpdateOffers();
    void OnLeavingApp();
    void ValidateData() {}

    // The clam.
    Clam& ClamPrize() const;
    Clam& GetClamPrize() const { return ClamPrize(); }
    int GetClamMaxTimeOpen() const { return m_clamTimeHours; }
    TimeSpan GetClamHatchTime() const;
    void StartHatchingEgg(int slot);
    void OpenClamPrize(const std::vector<AwardRecord>& items, const std::vector<AwardRecord>& currency);
    void AwardClamItems(const std::vector<AwardRecord>&, const std::vector<AwardRecord>&) {}
    /// The pearls of one opening, after `numRefreshes` earlier ones. It grants nothing.
    RewardList GetClamRewards(int numRefreshes);
    bool GetInitialClamPrizes(int numRefreshes, std::vector<AwardRecord>& prizes) const;
    static AwardRecord GetLongTimeReward() { return {"GM", 25, AwardType::CURRENCY}; }
    bool IsReadyForClamChat() const;
    void SetNextClamChat(DateTime when) { m_nextClamChat = when; }

    // The prize machine.
    Prizes& PrizesState() const;
    Prizes& GetPrizes() const { return PrizesState(); }
    std::optional<AwardRecord> WinPrize(int slot, PrizeSet set);
    int GetPrizeMachineCost() const;
    int GetPrizeMachineRefreshCost() const;
    void HurryPrizeRollover();
    bool GetInitialPrizeMachinePrizes(int numRefreshes, Prizes::Slots& prizeSlots) const;
    const CatalogItemDefinition* GetMinigamePrize() const;
    float GetMinigameProgress(int numOwned) const;
    std::optional<AwardRecord> WinMinigamePrize();

    // The daily specials.
    StoreSpecials& StoreSpecialsState() const;
    StoreSpecials& Specials() const { return StoreSpecialsState(); }
    bool HasNewStoreOffers() const { return StoreSpecialsState().needsRolloverAck; }
    void ForceHurrySpecials();
    void OnCloudRestored(const StoreSpecials* specials);

    // Advert offers, the gem price of shells and pickup drops.
    static const CatalogItemDefinition* GetClamOffer();
    static const CatalogItemDefinition* GetGoOnlineOffer();
    static const CatalogItemDefinition* GetPostGameOffer(const std::string& offerID = {});
    static const CatalogItemDefinition* GetPostGameInterstitialRewardedOffer();
    const StoreDefinition& GetStoreCoins() const { return m_coinsStore; }
    int GetGemConversion(int shellAmount) const;
    void ResetRandomPickupDrops();
    Ref<SceneObject> GetRandomPickupDrop(RandomPickupDrops dropType);
    static int GetSpacePickupInterval() { return 60; }
    static std::optional<AwardRecord> GetLeagueRankReward(int /*rankNow*/) { return std::nullopt; }

    Event<Clam&> OnClamUpdated;
    Event<Prizes&> OnPrizesUpdated;
    Event<StoreSpecials&> OnStoreSpecialsUpdated;

private:
    void SetGemConversion();

    StoreDefinition m_coinsStore;
    std::vector<AwardRecord> m_initialClamPrizes;
    Ref<ZarnSelector> m_clamPrizeSelector;
    std::vector<int> m_onboardingClamTimesMinutes;
    int m_clamTimeHours = 6;
    std::vector<std::string> m_initialPrizeMachinePrizes;
    std::vector<int> m_onboardingPrizeTimesMinutes;
    std::vector<Ref<CurrencyDropTable>> m_randomPickupDrops;
    std::vector<std::string> m_missionList;
    float m_chanceOfExtraLargeDecoPrize = 0.4f;

    std::unique_ptr<StateSaveContainer<Clam>> m_clamStateContainer;
    std::unique_ptr<StateSaveContainer<Prizes>> m_prizeStateContainer;
    std::unique_ptr<StateSaveContainer<StoreSpecials>> m_storeSpecialsContainer;
    int m_gemToShellsConversion = GEM_TO_SHELL_CONVERSION_FALLBACK;
    bool m_clamWasReadyToOpen = false;
    DateTime m_nextClamChat;
};

class ClamPrizeDefinition : public Asset {
public:
    void Describe(Fields& fields) override;
    OfferManager::PrizeTypes PrizeType() const { return m_prizeType; }
    int Quantity() const { return m_quantity; }
    bool JackpotPrize() const { return m_jackpotPrize; }

private:
    OfferManager::PrizeTypes m_prizeType = OfferManager::PrizeTypes::SOFT_CURRENCY;
    int m_quantity = 0;
    bool m_jackpotPrize = false;
};

/// Milliseconds since 1970 on the local clock, and back. Values far outside the calendar are held at its ends.
namespace OfferTime {
int64_t ToMillis(DateTime time);
DateTime FromMillis(int64_t millis);
/// The low 32 bits of the local clock's ticks.
int TickSeed();
}  // namespace OfferTime
