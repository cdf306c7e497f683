/*
 * Gathers the player's progress from the game's managers into one cloud record, and spreads a
 * received record back over the same managers. Except for the check on owned fish, each method
 * finds its input inside GameFeatureArgs and tests its type first, so args of another kind end in
 * null, a fixed text or no change. Parts of the record whose manager is not ready stay unset when
 * it is built, and unset optional parts are skipped when it is applied. Applying has two depths: a
 * merge into every manager concerned, then, for a REPLACE only, the change of user, balances and
 * running states. The description methods only read the record, to word the player's choice
 * between saves.
 */
#include <set>
#include "minigames/achievements/AchievementManager.h"

#include "aquarium/Aquarium.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "game/Game.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/save/CloudSaveDataPelluna.h"
#include "game/save/GameSaveData.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateOptions.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "level/GameStateNormalGame.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/gifts/GiftManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/CloudSaveTimes.h"
#include "ui/localisation/StringTable.h"

// The game's side of the cloud save: its record, and what the cloud-save feature asks of it.

namespace {

// Null when args is null, holds another type, or carries no Pelluna record. The pointer is
// borrowed from the args' cloudSave, so it must not be kept beyond them.
const CloudSaveDataPelluna* RecordOf(const GameFeatureArgs* args) {
    const auto* cloudArgs = args ? args->GetArgsAsValidType<CloudSaveDataArgs>() : nullptr;
    return cloudArgs ? dynamic_cast<const CloudSaveDataPelluna*>(cloudArgs->cloudSave.get()) : nullptr;
}

/// A deep copy of a saved record, so that the cloud record never shares what the game goes on changing.
template <class T>
T Copied(const T& record) {
    // The round trip through JSON carries over only what the record writes there.
    T copy;
    Records::Overwrite(Records::ToJson(record), copy);
    return copy;
}

}  // namespace

// Three fish are enough by themselves; two count only once a new game has been started. So 2 fish
// with 0 games gives false, 2 fish with 1 game gives true, and a missing inventory counts as 0
// fish.
bool Game::ShouldAllowCloudSave(const GameFeatureArgs*) {
    const int fish = m_inventory ? m_inventory->GetNumOwnedPelluna() : 0;
    return fish > 2 || (Stats().GetStatPersistent(StatDefines::NEW_GAMES_STARTED) >= 1 && fish >= 2);
}

// Needs the inventory, onboarding, names, gifts and save container to exist already, since they
// are used unchecked; offers and achievements may still be absent.
std::shared_ptr<CloudSaveData> Game::BuildCloudSaveData(const GameFeatureArgs* args) {
    const auto* time = args ? args->GetArgsAsValidType<TimestampEventArgs>() : nullptr;
    if (!time) return nullptr;
    auto record = std::make_shared<CloudSaveDataPelluna>();
    record->version = Version();
    record->timestamp = time->timestamp;
    record->ownedItems = Copied(m_inventory->GetOwnedItems());
    record->userInfo = UserInfo().State();
    record->onboarding = Copied(m_onboarding->OnboardingState());
    if (Ref<::Aquarium> aquarium = Aquarium()) record->aquarium = aquarium->GetAquariumState();
    record->character = m_stateSaveContainer->State().selectedCharacter;
    record->customNamesState = Copied(m_customNameManager->GetCustomNames());
    record->stats = Copied(Stats().PersistentStats());
    // Emplaced before the loop, so the currency part is present even when there are no balances.
    auto& currency = record->currency.emplace();
    for (const CurrencyAmount& balance : m_inventory->GetCurrencyState())
        currency.push_back({balance.code, balance.amount});
    // Left unset until the offers are initialised, so that applying this record elsewhere leaves
    // the offers there alone.
    if (m_offers && m_offers->IsInitialised()) record->specials = Copied(m_offers->Specials());
    if (m_achievementManager) record->achievementManagerState = Copied(m_achievementManager->GetAchievements());
    if (m_giftManager->IsInitialized()) record->gifts = Copied(m_giftManager->GetCloudSaveState());
    return record;
}

// Works from text to record, bringing older text up to the present form on the way; null unless
// the args hold a string.
std::shared_ptr<CloudSaveData> Game::SerialiseCloudSaveData(const GameFeatureArgs* args) {
    const auto* text = args ? args->GetArgsAsValidType<StringEventArgs>() : nullptr;
    if (!text) return nullptr;
    return CloudSaveData::UpgradeAndDeserialise<CloudSaveDataPelluna>(text->value);
}

// Both early returns come before anything is touched or saved, so a wrong record leaves the game
// as it was.
void Game::OnApplyNewCloudData(const std::string&, EventSender, GameFeatureArgs& args) {
    auto* cloudArgs = args.GetArgsAsValidType<CloudSaveDataArgs>();
    if (!cloudArgs) return;
    auto record = std::dynamic_pointer_cast<CloudSaveDataPelluna>(cloudArgs->cloudSave);
    if (!record) {
        Logging::LogError(
            "OnApplyNewCloudData called, but the supplied cloudSave was either null or not an instance of "
            "CloudSaveDataPelluna");
        return;
    }
    const MergeType merge = cloudArgs->mergeType;
    m_onboarding->MergeOnboardingFromCloud(&record->onboarding, merge);
    // Runs ahead of the merge below, and for either kind of merge.
    m_inventory->InitCloudState(record->ownedItems);
    if (m_inventory->MergeOwnedItemsFromCloud(&record->ownedItems, merge) > 0) {
        Logging::LogIfDebug("CloudSave: New data merged in.");
    }
    if (auto& achievements = record->achievementManagerState; achievements && m_achievementManager)
        m_achievementManager->MergeStateFromCloud(&*achievements, merge);
    if (auto& names = record->customNamesState) m_customNameManager->MergeStateFromCloud(&*names, merge);
    Stats().MergeStats(&record->stats, merge);
    Stats().SaveStats();
    if (Ref<::Aquarium> aquarium = Aquarium()) aquarium->MergeStateFromCloud(record->aquarium);
    if (auto& gifts = record->gifts; gifts && m_giftManager->IsInitialized())
        m_giftManager->MergeStateFromCloud(&*gifts, merge);
    // Taken from the record whatever the merge type. GetSelectedCharacter checks the choice
    // against the owned fish when it is read, so an id that is not owned falls back to the
    // starting fish.
    m_stateSaveContainer->State().selectedCharacter = record->character;
    if (merge == MergeType::REPLACE) {
        // Compared before ChangeUser takes over the record's user, while the present id can still
        // be told from the new one.
        const bool anotherUser = record->userInfo.guid != UserInfo().GetUserId();
        UserInfo().ChangeUser(record->userInfo);
        if (anotherUser) ZarnowCentral().OnUserChanged();
        if (Ref<GameStateMachine> states = State()) {
            // Only one state hears of the restore: the run in normal mode, otherwise the home if
            // there is one.
            const Ref<GameStateBase> run = states->IsNormalMode() ? Ref<GameStateBase>(states->StateNormal()) : nullptr;
            if (run)
                run->OnCloudSaveRestored();
            else if (Ref<GameStateHome> home = states->StateHome())
                home->OnCloudSaveRestored();
        }
        // Stays empty when the record has no currency part, and is handed over all the same.
        std::vector<CurrencyAmount> balances;
        if (const auto& currency = record->currency) {
            for (const auto& entry : *currency) balances.push_back({entry.code, entry.amount});
        }
        m_inventory->CloudReplaceBalances(balances);
        // Comes after the balances are replaced, so that the home shows the new amounts at once.
        if (Ref<GameStateMachine> states = State()) {
            if (Ref<GameStateHome> home = states->StateHome(); home && home->UiHome()) {
                home->UiHome()->UpdateCurrenciesImmediate();
                home->UiHome()->SetupEventButton();
            }
        }
        if (m_clamChallengeManager) m_clamChallengeManager->ResetOnCloudRestore();
        if (auto& specials = record->specials; specials && m_offers) m_offers->OnCloudRestored(&*specials);
        if (m_missionManager) m_missionManager->OnCloudRestored();
        // The options page is refreshed only while it is showing, and after the user has changed.
        if (Ref<GameStateMachine> states = State(); states && states->CurrentStateID() == "OPTIONS") {
            if (auto options = states->GetState<GameStateOptions>()) options->UpdatePlayerInformation();
        }
    }
    // Saved once, after every part is in place, for a merge as well as a replace.
    SaveGame(true);
}

std::string Game::GetCloudSaveProgressDescription(const GameFeatureArgs* args) {
    const CloudSaveDataPelluna* record = RecordOf(args);
    if (!record) return "";
    return StringTable::LocaliseWithInsertions("GAME/CLOUDSAVE_FILE_DESCRIPTION_GOOGLE", record->GetNumberOfFish(),
                                               false);
}

std::string Game::GetCloudSaveBody(const GameFeatureArgs* args) {
    const CloudSaveDataPelluna* record = RecordOf(args);
    if (!record) return "";
    const std::string date = CloudSaveTimes::ShortDate(CloudSaveTimes::FromMillis(record->timestamp));
    return StringTable::Localise("GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE") + "\n" +
           StringTable::LocaliseWithInsertions("GAME/CLOUDSAVE_FILE_DESCRIPTION_IOS", record->GetNumberOfFish(), date);
}

std::string Game::GetConflictDescription(const GameFeatureArgs* args) {
    const CloudSaveDataPelluna* record = RecordOf(args);
    if (!record) return "UNKNOWN";
    const DateTime time = CloudSaveTimes::FromMillis(record->timestamp);
    std::string text = CloudSaveTimes::ShortDate(time) + "\n" + CloudSaveTimes::ShortTime(time) + "\n \n";
    // A deletion is marked in the version field itself, so it is tested before any progress is
    // listed; such a record shows only its date, time and this line.
    if (record->version == CloudSaveFeature::TAG_FOR_DELETE) return text + "Deleted on another device";
    text += StringTable::LocaliseWithInsertions("GAME/FISH_INSERT_LOWER", record->GetNumberOfFish(), false) + "\n";
    // A record without currencies adds no lines; codes other than the two below are passed over,
    // and the rest keep the record's order.
    for (const auto& entry : record->currency.value_or(std::vector<CloudSaveDataPelluna::CurrencyState>())) {
        if (entry.code == "ST") {
            text += StringTable::LocaliseWithInsertions("GAME/SOFT_CURRENCY_INSERT_LOWER", entry.amount, false) + " \n";
        } else if (entry.code == "GM") {
            text +=
                StringTable::LocaliseWithInsertions("GAME/PREMIUM_CURRENCY_INSERT_LOWER", entry.amount, false) + " \n";
        }
    }
    return text;
}
