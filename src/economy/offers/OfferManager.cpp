/*
 * Runs the clam's timer and rewards, holds the saved records of the prize machine and the daily
 * specials, and answers requests for advert offers, the gem rate and pickup drops. Init must come
 * first: it loads the three records, hands each a pointer back to the manager and registers the
 * rollover check that runs every second. UpdateOffers watches the clam separately. The clam's
 * remaining time is worked out afresh from its start and the local clock, so nothing counts down
 * in memory. Changes reach listeners through the three events, and Save writes all three records
 * together.
 */
#include "economy/offers/OfferManager.h"

#include <algorithm>
#include <limits>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/NotificationDefines.h"
#include "economy/defines/OfferDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(OfferManager);
REGISTER_TYPE(ClamPrizeDefinition);
REGISTER_TYPE(CurrencyDropTable);

namespace OfferTime {

int64_t ToMillis(DateTime time) { return (time - DateTime::Epoch()).ticks / TimeSpan::TICKS_PER_MILLISECOND; }

DateTime FromMillis(int64_t millis) {
    // A corrupt save must not overflow the ticks.
    const int64_t lowest = (DateTime::Min() - DateTime::Epoch()).ticks / TimeSpan::TICKS_PER_MILLISECOND;
    const int64_t highest = (DateTime::Max() - DateTime::Epoch()).ticks / TimeSpan::TICKS_PER_MILLISECOND;
    return DateTime::Epoch() + TimeSpan{std::clamp(millis, lowest, highest) * TimeSpan::TICKS_PER_MILLISECOND};
}

// The result can be negative, as the highest bit kept becomes the sign.
int TickSeed() { return static_cast<int>(static_cast<uint32_t>(WallClock::LocalNow().ticks)); }

}  // namespace OfferTime

void ClamPrizeDefinition::Describe(Fields& fields) {
    fields("m_prizeType", m_prizeType);
    fields("m_quantity", m_quantity);
    fields("m_jackpotPrize", m_jackpotPrize);
}

void CurrencyDropTable::Drop::Describe(Fields& fields) {
    fields("m_pickup", m_pickup);
    fields("m_chance", m_chance);
}

void CurrencyDropTable::Init() {
    // Starting from an empty selector lets Init run again without adding each row twice. Rows
    // without a pickup are left out, so a table can end up with no selections at all.
    m_selector = {};
    for (const Drop& drop : m_drops) {
        if (drop.m_pickup) m_selector.AddSelection(drop.m_pickup, drop.m_chance);
    }
}

Ref<SceneObject> CurrencyDropTable::GetDrop() {
    if (m_selector.GetNumSelections() == 0) return nullptr;
    m_selector.Update();
    return m_selector.SelectObject();
}

// The constructor and destructor are defined here because the header only declares
// StateSaveContainer, and the unique_ptr members need the full type to delete it.
OfferManager::OfferManager() = default;

OfferManager::~OfferManager() {
    // The manager can outlive the game instance at shutdown, and the time manager is reached
    // through the game. While the game exists the handler must go, or it would be called on a
    // destroyed object.
    if (Game::InstanceOrvex()) Game::TimeManager().UnregisterOnSecondSynced({this, &OfferManager::UpdatePrizeRollover});
}

// Lists only the settings that come from the asset. The player's progress is kept in the three
// state containers instead.
void OfferManager::Describe(Fields& fields) {
    fields("m_coinsStore", m_coinsStore);
    fields("m_initialClamPrizes", m_initialClamPrizes);
    fields("m_clamPrizeSelector", m_clamPrizeSelector);
    fields("m_onboardingClamTimesMinutes", m_onboardingClamTimesMinutes);
    fields("m_clamTimeHours", m_clamTimeHours);
    fields("m_initialPrizeMachinePrizes", m_initialPrizeMachinePrizes);
    fields("m_onboardingPrizeTimesMinutes", m_onboardingPrizeTimesMinutes);
    fields("m_randomPickupDrops", m_randomPickupDrops);
    fields("m_missionList", m_missionList);
    fields("m_chanceOfExtraLargeDecoPrize", m_chanceOfExtraLargeDecoPrize);
}

void OfferManager::Init() {
    m_clamWasReadyToOpen = false;
    // Each call draws a new moment two to eight minutes ahead, so the last call in Init decides.
    const auto nextChat = [this] { m_nextClamChat = WallClock::LocalNow().AddMinutes(Random::Range(2.0f, 8.0f)); };
    m_clamStateContainer = StateSaveContainer<Clam>::CreateWithKey("CLAM", Game::FeatureManager());
    // The order is the same for all three records: create, load, then Init. The clam's Init reads
    // the loaded start time to tell a running timer from one that was never started.
    m_clamStateContainer->LoadState();
    ClamPrize().Init(this);
    nextChat();
    m_prizeStateContainer = StateSaveContainer<Prizes>::CreateWithKey("PRIZES", Game::FeatureManager());
    m_prizeStateContainer->LoadState();
    PrizesState().Init(this);
    nextChat();
    m_storeSpecialsContainer = StateSaveContainer<StoreSpecials>::CreateWithKey("SPECIALS", Game::FeatureManager());
    m_storeSpecialsContainer->LoadState();
    StoreSpecialsState().Init(this);
    nextChat();

    // Removing the handler first keeps a repeated Init from registering it twice. It is registered
    // only now because it uses the prize and specials records at once.
    Game::TimeManager().UnregisterOnSecondSynced({this, &OfferManager::UpdatePrizeRollover});
    Game::TimeManager().RegisterOnSecondSynced({this, &OfferManager::UpdatePrizeRollover});
    SetGemConversion();
    ResetRandomPickupDrops();
    if (m_clamPrizeSelector) m_clamPrizeSelector->Init();
    RegisterNotifications();
}

void OfferManager::RegisterNotifications() {
    using Info = NotificationFeature::NotificationInfo;
    NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
    if (!notifications) return;
    // The clam's reminders are built when the player leaves, from the timer as it stands then.
    const auto clam = [this](const char* body, TimeSpan extra, bool readyCountsAsSoon) {
        const Clam& state = ClamPrize();
        TimeSpan wait = state.GetTimeTillClamHatch(true);
        // A clam that is already ready has no wait left. The plain reminder then comes 15 minutes
        // after leaving, while the long one counts its days from the moment of leaving.
        if (state.IsReadyToOpen()) wait = readyCountsAsSoon ? TimeSpan::FromMinutes(15) : TimeSpan{};
        return std::optional<Info>(std::in_place, StringTable::Localise(body),
                                   StringTable::Localise("GAME/PUSH_CLAM_READY_TITLE"), wait + extra);
    };
    notifications->RegisterNotification(NotificationDefines::NOTIFY_ID_CLAM_READY, 4,
                                        {this, [clam] { return clam("GAME/PUSH_CLAM_READY_BODY", TimeSpan{}, true); }});
    notifications->RegisterNotification(NotificationDefines::NOTIFY_ID_CLAM_READY_WEEKLY, 4,
                                        {this, [this] {
                                             // The wait is held at zero, so a clam hatching in two
                                             // hours gives seven days and two hours, and one long
                                             // since ready gives seven days from now.
                                             return std::optional<Info>(
                                                 std::in_place, StringTable::Localise("GAME/PUSH_CLAM_READY_BODY"),
                                                 StringTable::Localise("GAME/PUSH_CLAM_READY_TITLE"),
                                                 ClamPrize().GetTimeTillClamHatch(true) + TimeSpan::FromDays(7));
                                         }});
    notifications->RegisterNotification(NotificationDefines::NOTIFY_ID_PRIZE_ROLLOVER, 5,
                                        {this, [this] {
                                             return std::optional<Info>(
                                                 std::in_place, PrizesState().GetNotificationText(),
                                                 StringTable::Localise("GAME/PUSH_NEW_PRIZES_TITLE"),
                                                 PrizesState().GetTimeTillRollover());
                                         }});
    notifications->RegisterNotification(
        NotificationDefines::NOTIFY_ID_CLAM_LONG_TIME, 6,
        {this, [clam] {
             const TimeSpan later = TimeSpan::FromDays(NotificationDefines::DAYS_TILL_LONGTIME_NOTIFICATION);
             return clam("GAME/PUSH_CLAM_LONG_TIME", later, false);
         }});
}

void OfferManager::Save() {
    m_clamStateContainer->SaveState();
    m_prizeStateContainer->SaveState();
    m_storeSpecialsContainer->SaveState();
}

// These three accessors dereference their containers without a check, so they may be used only
// after Init has created them.
OfferManager::Clam& OfferManager::ClamPrize() const { return m_clamStateContainer->State(); }
OfferManager::Prizes& OfferManager::PrizesState() const { return m_prizeStateContainer->State(); }
OfferManager::StoreSpecials& OfferManager::StoreSpecialsState() const { return m_storeSpecialsContainer->State(); }

void OfferManager::UpdatePrizeRollover() {
    if (PrizesState().UpdateRollover()) {
        // Listeners run before the save, so whatever they change in the records is written with
        // it.
        OnPrizesUpdated(PrizesState());
        Save();
    }
    if (StoreSpecialsState().UpdateRollover()) {
        OnStoreSpecialsUpdated(StoreSpecialsState());
        Save();
    }
}

void OfferManager::UpdateOffers() {
    const bool ready = ClamPrize().IsReadyToOpen();
    // Fires on the change to ready, not on each frame. Init clears the flag, so a clam that was
    // ready at loading is announced once. After an opening, the next frame finds the timer running
    // and clears the flag again.
    if (ready && !m_clamWasReadyToOpen) OnClamUpdated(ClamPrize());
    m_clamWasReadyToOpen = ready;
}

void OfferManager::OnLeavingApp() {
    // The count has already risen for the current set, so the one after it is the count itself.
    PrizesState().SelectNextPrizes(
        Math::TruncateToInt(Game::Stats().GetStatPersistent(StatDefines::PRIZE_REFRESH_COUNT)));
    PrizesState().SelectPrizesRare(nullptr);
}

// The clam.

void OfferManager::Clam::Init(OfferManager* parent) {
    // Must be set before anything else, since the remaining time is worked out through the
    // parent's hatch time.
    m_parent = parent;
    const DateTime now = WallClock::LocalNow();
    if (hatchingStart < 0) {
        StartHatching();
    } else {
        m_hatchingStart = OfferTime::FromMillis(hatchingStart);
    }
    // A start in the future means the local clock has gone back since the save. Waiting for it
    // could take far longer than one hatch, so the timer begins again.
    if (m_hatchingStart > now) StartHatching();
    if (GetTimeTillClamHatch(false).TotalHours() > m_parent->m_clamTimeHours) {
        Logging::LogError("Clam hatch time is longer than {} hours", m_parent->m_clamTimeHours);
        // Moves the start so that exactly the limit remains. With a limit of 6 hours and a hatch
        // time of 8, the start becomes 2 hours ago.
        m_hatchingStart = now.AddHours(m_parent->m_clamTimeHours) - m_parent->GetClamHatchTime();
    }
}

void OfferManager::Clam::StartHatching() {
    // The two fields must change together: the DateTime is used for the arithmetic, and the
    // milliseconds are saved and tell IsHatching that a timer exists. Saving is left to the
    // caller.
    m_hatchingStart = WallClock::LocalNow();
    hatchingStart = OfferTime::ToMillis(m_hatchingStart);
}

TimeSpan OfferManager::Clam::GetTimeTillClamHatch(bool clampedToZero) const {
    // Unclamped, the value turns negative once the clam is ready and goes on falling, which the
    // long-time reward relies on. IsReadyToOpen needs the clamped form, as it compares with
    // exactly zero.
    const TimeSpan left = (m_hatchingStart + m_parent->GetClamHatchTime()) - WallClock::LocalNow();
    return clampedToZero && left < TimeSpan{} ? TimeSpan{} : left;
}

TimeSpan OfferManager::GetClamHatchTime() const {
    // The number of clams opened is the index into the onboarding times. With two entries, the
    // first two clams use them and the third takes the normal hours. The time is not stored with
    // the clam, so a change in this count also changes the wait of a clam already hatching.
    const int opened = Math::TruncateToInt(Game::Stats().GetStatPersistent(StatDefines::CLAMS_OPENED));
    if (opened >= 0 && opened < std::ssize(m_onboardingClamTimesMinutes))
        return TimeSpan::FromMinutes(m_onboardingClamTimesMinutes[opened]);
    return TimeSpan::FromHours(m_clamTimeHours);
}

void OfferManager::StartHatchingEgg(int /*slot*/) {
    // Clearing the flag lets UpdateOffers announce the next time the clam is ready.
    m_clamWasReadyToOpen = false;
    ClamPrize().StartHatching();
    Save();
    OnClamUpdated(ClamPrize());
}

void OfferManager::OpenClamPrize(const std::vector<AwardRecord>&, const std::vector<AwardRecord>&) {
    // Neither list is read here: the call restarts the timer, tells the listeners and saves, but
    // grants nothing.
    ClamPrize().StartHatching();
    OnClamUpdated(ClamPrize());
    Save();
}

RewardList OfferManager::GetClamRewards(int numRefreshes) {
    RewardList rewards;
    const auto shells = [&](int amount) { rewards.AddItemAward({CurrencyCodes::SOFT, amount, AwardType::CURRENCY}); };
    if (m_clamPrizeSelector) m_clamPrizeSelector->InitSession();
    // The first two openings have fixed contents, 350 shells and then 300, in falling order. From
    // the third on the selector chooses, and without one the list stays empty.
    if (numRefreshes <= 0) {
        for (int amount : {200, 100, 50}) shells(amount);
    } else if (numRefreshes == 1) {
        for (int amount : {150, 100, 50}) shells(amount);
    } else if (m_clamPrizeSelector) {
        // Only a count of exactly 2 gets here, as lower ones were handled above. That opening
        // gives the selector a test for premium currency. Later ones clear it, so that no test
        // from an earlier opening remains.
        if (numRefreshes <= 2) {
            m_clamPrizeSelector->SetMaskingFunction([](ZarnSelector::ItemRef item) {
                const Ref<ClamPrizeDefinition> prize = item.As<ClamPrizeDefinition>();
                return prize && prize->PrizeType() == PrizeTypes::PREMIUM_CURRENCY;
            });
        } else {
            m_clamPrizeSelector->SetMaskingFunction({});
        }
        for (int i = 0; i < Clam::CLAM_SLOTS; ++i) {
            const Ref<ClamPrizeDefinition> prize = m_clamPrizeSelector->Select<ClamPrizeDefinition>();
            // An empty pick, or a prize that is neither currency, adds no reward, so the list can
            // be shorter than the number of slots.
            if (!prize) continue;
            if (prize->PrizeType() == PrizeTypes::PREMIUM_CURRENCY)
                rewards.AddItemAward({CurrencyCodes::PREMIUM, prize->Quantity(), AwardType::CURRENCY});
            if (prize->PrizeType() == PrizeTypes::SOFT_CURRENCY) shells(prize->Quantity());
        }
        rewards.ShuffleItems();
    }
    Game::InstanceOrvex()->SaveGame(true);
    return rewards;
}

bool OfferManager::GetInitialClamPrizes(int numRefreshes, std::vector<AwardRecord>& prizes) const {
    const int length = std::ssize(prizes);
    // The size of the caller's vector sets the row length, and zero is ruled out before the
    // division. With six entries and three slots there are two rows: a count of 1 copies the last
    // three entries, and 2 returns false with the vector untouched.
    if (length == 0 || numRefreshes < 0 || numRefreshes >= std::ssize(m_initialClamPrizes) / length) return false;
    std::copy_n(m_initialClamPrizes.begin() + numRefreshes * length, length, prizes.begin());
    return true;
}

bool OfferManager::IsReadyForClamChat() const {
    return Game::Onboarding().HasTriggered("shopAvailable") && m_nextClamChat < WallClock::LocalNow();
}

// Advert offers, the gem price of shells and pickup drops.

const CatalogItemDefinition* OfferManager::GetClamOffer() {
    return Game::Inventory()->GetCatalogItemById(OfferDefines::OFFER_ID_CLAM);
}

const CatalogItemDefinition* OfferManager::GetGoOnlineOffer() {
    return Game::Inventory()->GetCatalogItemById(OfferDefines::OFFER_ID_GO_ONLINE);
}

const CatalogItemDefinition* OfferManager::GetPostGameOffer(const std::string&) {
    // The limits are cumulative: about 10 in 100 rolls give the third offer, the next 25 the
    // second and the other 65 the first. A roll of 30 gives the second.
    const float roll = Random::Range(0.0f, 100.0f);
    const char* id = roll <= 10   ? OfferDefines::OFFER_ID_POST_GAME_3
                     : roll <= 35 ? OfferDefines::OFFER_ID_POST_GAME_2
                                  : OfferDefines::OFFER_ID_POST_GAME_1;
    return Game::Inventory()->GetCatalogItemById(id);
}

const CatalogItemDefinition* OfferManager::GetPostGameInterstitialRewardedOffer() {
    return Game::Inventory()->GetCatalogItemById(OfferDefines::OFFER_ID_POST_GAME_4);
}

void OfferManager::SetGemConversion() {
    // Set first, so that each early return below leaves a usable rate.
    m_gemToShellsConversion = GEM_TO_SHELL_CONVERSION_FALLBACK;
    if (m_coinsStore.Store.empty()) return;
    const CatalogItemDefinition* pack = Game::Inventory()->GetCatalogItemById(m_coinsStore.Store.front().ItemId);
    if (!pack) return;
    const CurrencyAmount* shells = ItemExtensions::GetBundledCurrency(pack);
    const int gems = pack->GetPrice(CurrencyCodes::PREMIUM);
    // Only the first pack in the coin store sets the rate, and the division drops the remainder:
    // 1000 shells for 30 gems gives 33 shells a gem.
    if (shells && shells->code == CurrencyCodes::SOFT && gems > 0) m_gemToShellsConversion = shells->amount / gems;
}

int OfferManager::GetGemConversion(int shellAmount) const {
    // A pack with fewer shells than gems gives a rate of 0: every amount then costs one gem.
    if (m_gemToShellsConversion <= 0) return 1;
    // Rounds down but never below one gem. At a rate of 20, 50 shells cost 2 gems and 5 shells
    // cost 1.
    return std::max(1, shellAmount / m_gemToShellsConversion);
}

void OfferManager::ResetRandomPickupDrops() {
    for (const Ref<CurrencyDropTable>& table : m_randomPickupDrops) {
        if (table) table->Init();
    }
}

Ref<SceneObject> OfferManager::GetRandomPickupDrop(RandomPickupDrops dropType) {
    // NONE is zero and has no table, so the tables start at the value after it: SPACE_DROP uses
    // entry 0 and DECO_BASIC entry 1. NONE becomes -1 and ends in the logged error. A table that
    // exists but is empty also gives null, without the log.
    const int index = static_cast<int>(dropType) - 1;
    if (index >= 0 && index < std::ssize(m_randomPickupDrops) && m_randomPickupDrops[index])
        return m_randomPickupDrops[index]->GetDrop();
    Logging::LogError("GetRandomPickupDrop No table defined for " + EnumName(dropType));
    return nullptr;
}
