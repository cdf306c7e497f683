/*
 * Tracks a player's progress on achievements, reports it to the game services and pays out prizes.
 * Init loads the saved state, links each instance to its definition and adds instances for new
 * definitions, so it has to run before the hooks. The hooks pass amounts through AddToType to
 * AddAchievementProgress, while a game services login makes ValidateAchievementCounts set progress
 * from the inventory, statistics and gift totals. Both routes end in AchievementComplete, which
 * also refreshes the achievements that count other achievements. Claiming runs as a coroutine, and
 * a cloud copy can replace the saved state or be merged into it.
 */
#include "minigames/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include "aquarium/collection/UICollectionPanel.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "services/gameservices/GameServicesFeature.h"

REGISTER_TYPE(AchievementManager);

namespace {

using Type = AchievementDefinition::ACHIEVEMENT_TYPE;

// Null when there is no current state machine or it has no home state, so the result has to be
// tested before use.
Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
Ref<UIHome> HomeScreen() {
    const Ref<GameStateHome> home = Home();
    return home ? home->UiHome() : nullptr;
}

int Stat(const char* name) { return static_cast<int>(Game::Stats().GetStatPersistent(name)); }

// Counts owned entries, not quantities. With decos of tiers 0, 1 and 2, tier 1 gives 1 when
// `exactly` is true and 2 otherwise, because the tier 2 deco then counts as having passed tier 1.
int CountOwnedDecosOfTier(bool exactly, int tier) {
    int count = 0;
    for (const OwnedItemPtr& item : Game::Inventory()->GetOwnedItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO)) {
        if (exactly ? item->Tier() == tier : item->Tier() >= tier) ++count;
    }
    return count;
}

}  // namespace

// Definitions and instances.

void AchievementDefinition::Describe(Fields& fields) {
    fields("m_id", m_id);
    fields("m_achievementType", m_achievementType);
    fields("m_panelSortCategory", m_panelSortCategory);
    fields("m_achievementScope", m_achievementScope);
    fields("m_isSecret", m_isSecret);
    fields("m_targetAmount", m_targetAmount);
    fields("m_hideProgressBar", m_hideProgressBar);
    fields("m_achievementScore", m_achievementScore);
    fields("m_shellsReward", m_shellsReward);
    fields("m_gemsReward", m_gemsReward);
    fields("item", item);
    fields("itemBackup", itemBackup);
    fields("m_title", m_title);
    fields("m_description", m_description);
}

void AchievementInstance::Describe(Fields& fields) {
    // The session progress and the definition pointer are left out on purpose: the first ends with
    // the session, and Load finds the second again from the saved id.
    fields("progress", progress);
    fields("prizeClaimed", prizeClaimed);
    fields("definition", definition);
    fields("completeAck", completeAck);
}

// Overwrites the saved part only, so it can lower progress as well as raise it. Unlike AddProgress
// it leaves completeAck alone, so a completion found by a recount does not ask for an
// acknowledgement.
bool AchievementInstance::SetProgress(int value) {
    progress = value;
    return IsComplete();
}

// The scope decides which counter grows: the session one, which InitSession wipes, or the saved
// one. Completion is tested on the sum of both.
void AchievementInstance::AddProgress(int amount) {
    if (m_definition && m_definition->Scope() == AchievementDefinition::AchievementScope::SINGLE_SESSION) {
        m_sessionProgress += amount;
    } else {
        progress += amount;
    }
    // Raises the acknowledgement flag. An acknowledged instance is back at 0, so calling this
    // again on a complete achievement would raise the flag a second time; AddAchievementProgress
    // avoids that by returning early for complete ones.
    if (IsComplete() && completeAck == 0) completeAck = 1;
}

void AchievementInstance::InitSession() {
    m_sessionProgress = 0;
    // A single-session achievement must start from nothing, so any saved part, such as one set by
    // a recount, is cleared too. A TOTAL achievement keeps its saved progress.
    if (m_definition && m_definition->Scope() == AchievementDefinition::AchievementScope::SINGLE_SESSION) progress = 0;
}

void AchievementInstance::FinaliseAchievement() {
    // Moves the session part into the saved part without changing the sum: 2 saved and 3 from the
    // session become 5 and 0. Clearing the session part is what stops it being counted twice.
    progress += m_sessionProgress;
    m_sessionProgress = 0;
}

// Links the instance to its definition by id. The pointer refers to an element of the caller's
// vector, so that vector must outlive the instance and must not be reallocated. Returns false when
// the id is no longer defined.
bool AchievementInstance::Load(const std::vector<AchievementDefinition>& definitions) {
    const auto found = std::ranges::find(definitions, definition, &AchievementDefinition::m_id);
    m_definition = found == definitions.end() ? nullptr : &*found;
    return m_definition != nullptr;
}

void AchievementManager::AchievementManagerState::Describe(Fields& fields) {
    fields("achievements", achievements);
    fields("numCreated", numCreated);
}

void AchievementManager::AchievementManagerState::Init(const std::vector<AchievementDefinition>& definitions) {
    // Walks backwards because erase shifts the later elements down: going forwards, the element
    // after an erased one would be skipped.
    for (int i = static_cast<int>(achievements.size()) - 1; i >= 0; --i) {
        if (achievements[static_cast<size_t>(i)].Load(definitions)) continue;
        // Logged before the erase, while the id can still be read from the element.
        Logging::LogError("Invalid achievement removed " + achievements[static_cast<size_t>(i)].definition);
        achievements.erase(achievements.begin() + i);
    }
}

AchievementInstance& AchievementManager::AchievementManagerState::CreateNewAchievement(
    const AchievementDefinition& definition) {
    // emplace_back may move the whole vector, so pointers and references to instances obtained
    // earlier must not be used after this call. The returned reference holds only until the next
    // creation.
    AchievementInstance& instance = achievements.emplace_back();
    instance.definition = definition.Id();
    instance.m_definition = &definition;
    ++numCreated;
    return instance;
}

// The manager.

void AchievementManager::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_achievementDefinitions", m_achievementDefinitions);
}

void AchievementManager::Init() {
    m_stateSaveContainer =
        StateSaveContainer<AchievementManagerState>::CreateWithKey(SAVE_KEY, GameOrvex::FeatureManager());
    if (!m_stateSaveContainer) return;
    m_stateSaveContainer->LoadState();
    // With nothing saved, each definition gets a fresh instance with zero progress.
    if (GetAchievements().achievements.empty()) AddAchievementsToState();
    // Loaded instances carry only ids. This links them and drops the unknown ones, which the size
    // comparison in ValidateAchievementsInSaveState depends on.
    GetAchievements().Init(m_achievementDefinitions);
    ValidateAchievementsInSaveState();
}

void AchievementManager::AddAchievementsToState() {
    for (const AchievementDefinition& definition : m_achievementDefinitions)
        GetAchievements().CreateNewAchievement(definition);
}

void AchievementManager::ValidateAchievementsInSaveState() {
    AchievementManagerState& state = GetAchievements();
    // Init has already removed ids without a definition, so with unique ids equal sizes mean that
    // each definition has its instance and the search below can be skipped.
    if (state.NumAchievements() == static_cast<int>(m_achievementDefinitions.size())) return;
    Logging::LogWarning("Achievements : New achievement has been added to game since last save, adding it to save now");
    for (const AchievementDefinition& definition : m_achievementDefinitions) {
        // Compares ids rather than positions, so definitions can be inserted or reordered without
        // disturbing saved progress.
        if (std::ranges::any_of(state.achievements,
                                [&](const AchievementInstance& i) { return i.definition == definition.Id(); }))
            continue;
        state.CreateNewAchievement(definition);
        Logging::LogWarning("Achievements : New achievement added. ID = " + definition.Id());
    }
    state.Init(m_achievementDefinitions);
}

void AchievementManager::LinkGameServices() {
    GameOrvex::FeatureManager().ListenForGameFeatureEvent("OnGamesServicesLoginChanged",
                                                          {this, &AchievementManager::OnGameServicesLogin});
}

void AchievementManager::OnGameServicesLogin(const std::string&, EventSender, GameFeatureArgs&) {
    Logging::LogIfDebug("Achievements - User has logged into Game Services");
    ValidateAchievementCounts();
}

const AchievementDefinition* AchievementManager::GetAchievementDefinition(const std::string& id) const {
    const auto found = std::ranges::find(m_achievementDefinitions, id, &AchievementDefinition::m_id);
    return found == m_achievementDefinitions.end() ? nullptr : &*found;
}

// Creates a missing instance as long as the id is defined, which can reallocate the vector. Do not
// call it while iterating over the achievements or holding a reference to one. Null means that the
// id has no definition.
AchievementInstance* AchievementManager::GetAchievementInstance(const std::string& id) {
    for (AchievementInstance& instance : GetAchievements().achievements) {
        if (instance.definition == id) return &instance;
    }
    const AchievementDefinition* definition = GetAchievementDefinition(id);
    return definition ? &GetAchievements().CreateNewAchievement(*definition) : nullptr;
}

void AchievementManager::ReportProgress(const AchievementInstance& instance) const {
    // Achievements with a hidden progress bar send no partial progress; their completion is still
    // reported by AchievementComplete.
    if (!instance.Definition() || instance.Definition()->HideProgressBar()) return;
    // The clamp is needed because progress may run past the target: 15 of 10 would otherwise give
    // 150. Truncation keeps unfinished work from rounding up, so 199 of 200 is sent as 99, not
    // 100.
    const float percent = std::trunc(std::clamp(instance.GetProgressNormalised(), 0.0f, 1.0f) * 100);
    GameServicesFeature::ReportAchievementProgress(instance.ID(), percent);
}

void AchievementManager::AddAchievementProgress(AchievementInstance& instance, int amount) {
    // Further amounts for a finished achievement are discarded, but the completion is reported
    // again. Returning before AddProgress also keeps an acknowledged completion from being flagged
    // anew.
    if (instance.IsComplete()) {
        AchievementComplete(instance);
        return;
    }
    instance.AddProgress(amount);
    if (instance.IsComplete()) {
        // Kept at once: a completion that lived only in the run's session progress would be lost at a restart.
        instance.FinaliseAchievement();
        AchievementComplete(instance);
    }
    ReportProgress(instance);
}

// Replaces progress instead of adding to it. Completion is reported whenever the new value reaches
// the target, even if it had done so before, so a recount sends earlier completions to the game
// services again.
void AchievementManager::SetAchievementProgress(AchievementInstance& instance, int value) {
    Logging::LogIfDebug("Achievements : Set Progress.  ID = " + instance.ID() +
                        ". Progress = " + std::to_string(value));
    if (instance.SetProgress(value)) AchievementComplete(instance);
    ReportProgress(instance);
}

void AchievementManager::AchievementComplete(AchievementInstance& instance) {
    Logging::LogIfDebug("Achievement is complete : " + instance.ID());
    GameServicesFeature::ReportAchievementComplete(instance.ID());
    // Achievements that count other achievements are kept out here, so finishing one of them does
    // not start another refresh.
    if (instance.Definition() && instance.Definition()->AchievementType() != Type::COMPLETE_ACHIEVEMENTS)
        OnAchievementComplete();
}

void AchievementManager::OnAchievementComplete() {
    // Taken once before the loop. The writes below cannot change it, since
    // GetNumberAchievementsComplete ignores the type being written.
    const int complete = GetNumberAchievementsComplete();
    for (AchievementInstance& instance : GetAchievements().achievements) {
        // The count is assigned, not added, so the repeated calls that come from already complete
        // achievements do no harm: with 3 finished, progress is 3 however often this runs.
        if (instance.Definition()->AchievementType() == Type::COMPLETE_ACHIEVEMENTS && !instance.IsComplete())
            instance.progress = complete;
    }
}

// Several achievements may share a type with different targets, and each one receives the full
// amount. A completion inside the loop changes other instances' progress but adds no instance, so
// the iteration stays valid.
void AchievementManager::AddToType(Type type, int amount) {
    for (AchievementInstance& instance : GetAchievements().achievements) {
        if (instance.Definition()->AchievementType() == type) AddAchievementProgress(instance, amount);
    }
}

// Rebuilds progress from totals kept elsewhere. Inventory counts are written as they are, even
// when lower than the current progress, while statistics and gifts have their own conditions. The
// loop dereferences each definition, relying on Init having dropped unlinked instances.
void AchievementManager::ValidateAchievementCounts() {
    if (!m_stateSaveContainer) return;
    Logging::LogIfDebug("GameServices : Validating achievements");
    const InventoryPelluna& stock = *Game::Inventory();
    for (AchievementInstance& instance : GetAchievements().achievements) {
        const Type type = instance.Definition()->AchievementType();
        const auto set = [&](int value) { SetAchievementProgress(instance, value); };
        // A statistic below 1 after the deduction leaves progress untouched instead of zeroing it.
        // For missions, which deduct 1, a statistic of 5 sets 4, and a statistic of 1 gives 0 and
        // is skipped.
        const auto fromStat = [&](const char* stat, int less = 0) {
            const int value = Stat(stat) - less;
            if (value >= 1) set(value);
        };
        switch (type) {
            case Type::UNLOCK_PELLUNA_NORMAL: set(stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_FISH)); break;
            case Type::UNLOCK_PELLUNA_RARE: set(stock.GetNumOwnedRarePelluna()); break;
            case Type::UNLOCK_PELLUNA_SET: set(stock.GetOpenCompleteSets(ItemClasses::ITEM_CLASS_FISH)); break;
            case Type::UNLOCK_DECO_NORMAL: set(stock.GetNumOwnedTotalDecos()); break;
            case Type::UNLOCK_DECO_RARE: set(stock.GetNumOwnedTotalRareDecos()); break;
            case Type::UNLOCK_DECO_MINIGAME: set(stock.GetNumOwnedMinigames()); break;
            // The set level passed to the inventory starts at 0, so LVL_1 asks for 0, LVL_2 for 1
            // and LVL_3 for 2. OnDecoUnlock uses the same mapping.
            case Type::UNLOCK_DECO_SET_LVL_1:
                set(stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 0));
                break;
            case Type::UNLOCK_DECO_SET_LVL_2:
                set(stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 1));
                break;
            case Type::UNLOCK_DECO_SET_LVL_3:
                set(stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 2));
                break;
            case Type::EVOLVE_DECO_LVL1: set(CountOwnedDecosOfTier(true, 1)); break;
            case Type::EVOLVE_DECO_LVL2: set(CountOwnedDecosOfTier(true, 2)); break;
            case Type::UNLOCK_ZONE: set(stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE)); break;
            case Type::UNLOCK_ROCK: set(stock.GetNumOwnedInClass("decoSlot")); break;
            case Type::COMPLETE_MISSION: fromStat("missionsCompleted", 1); break;
            case Type::COLLECT_STARS: fromStat("totalStarsCollected"); break;
            case Type::LIVE_EVENT_EVENT_ACTIVE: fromStat("liveEventsActive"); break;
            case Type::MINIGAME_STACK_SCORE: fromStat("Stack"); break;
            case Type::MINIGAME_JUGGLE_SCORE: fromStat("HackySack"); break;
            case Type::MINIGAME_MEMORY_SCORE: fromStat("Memory"); break;
            case Type::MINIGAME_NOMMI_SCORE: fromStat("FoodDrop"); break;
            case Type::MINIGAME_SPIDARTTO_SCORE: fromStat("KnifeBall"); break;
            case Type::CUSTOM_WARPGATE_ENTER: fromStat("warpGates"); break;
            case Type::GIFTING_SENT:
            case Type::GIFTING_RECEIVED: {
                // The gift totals only ever raise the progress.
                ::GiftManager& gifts = Game::GiftManager();
                const int total =
                    type == Type::GIFTING_SENT ? gifts.GetTotalGiftsSent() : gifts.GetTotalGiftsReceived();
                // With progress 5 and a total of 3 the 5 stays. An equal total is written as well,
                // which changes nothing locally but reports the progress again.
                if (instance.GetProgress() <= total) set(total);
                break;
            }
            // These have no total to recount from here and keep what they have.
            // COMPLETE_ACHIEVEMENTS is refreshed by OnAchievementComplete instead.
            case Type::CUSTOM_WHEN_CLAMS_FLY:
            case Type::CUSTOM_5X_COMBO:
            case Type::CUSTOM_BETWEEN_ASTEROIDS:
            case Type::LIVE_EVENT_RARE_PRIZE:
            case Type::CUSTOM_DECO_POP:
            case Type::COMPLETE_ACHIEVEMENTS: break;
            // Reached by types without a case above, such as LEAGUE_FIRST. Their progress is left
            // as it is, so the warning is the only effect.
            default:
                Logging::LogWarning(
                    "Achievement : This Achievement Type hasn't had a validation setup yet, does it need one : " +
                    EnumTable::Of<Type>().NameOf(static_cast<int64_t>(type)));
        }
    }
}

// Hooks. The set and evolve types gain only what their recount has grown past their progress, so that an award never
// completes an achievement that the player has not earned.

void AchievementManager::OnPellunaUnlock(ItemDistribution rarity, int amount) {
    // A rare or seasonal unlock counts twice, once here and once as rare: one rare unlock adds 1
    // to both types. Other distributions add to neither, though the set check below still runs.
    if (rarity == ItemDistribution::COMMON || rarity == ItemDistribution::RARE || rarity == ItemDistribution::SEASONAL)
        AddToType(Type::UNLOCK_PELLUNA_NORMAL, amount);
    if (rarity == ItemDistribution::RARE || rarity == ItemDistribution::SEASONAL)
        AddToType(Type::UNLOCK_PELLUNA_RARE, amount);
    const int sets = Game::Inventory()->GetOpenCompleteSets(ItemClasses::ITEM_CLASS_FISH);
    for (AchievementInstance& instance : GetAchievements().achievements) {
        if (instance.Definition()->AchievementType() != Type::UNLOCK_PELLUNA_SET) continue;
        // Each instance is compared with its own progress: 3 complete sets against a progress of 2
        // add 1, and a recount at or below the progress adds nothing.
        const int gained = sets - instance.GetProgress();
        if (gained > 0) AddAchievementProgress(instance, gained);
    }
}

void AchievementManager::OnDecoUnlock(ItemDistribution rarity, int amount) {
    if (rarity == ItemDistribution::COMMON) AddToType(Type::UNLOCK_DECO_NORMAL, amount);
    if (rarity == ItemDistribution::RARE || rarity == ItemDistribution::SEASONAL)
        AddToType(Type::UNLOCK_DECO_RARE, amount);
    if (rarity == ItemDistribution::MINIGAME) AddToType(Type::UNLOCK_DECO_MINIGAME, amount);
    const InventoryPelluna& stock = *Game::Inventory();
    for (AchievementInstance& instance : GetAchievements().achievements) {
        // Stays at -1 for types that this hook does not recount, which sets them apart from a real
        // count of 0.
        int count = -1;
        switch (instance.Definition()->AchievementType()) {
            case Type::UNLOCK_DECO_SET_LVL_1:
                count = stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 0);
                break;
            case Type::UNLOCK_DECO_SET_LVL_2:
                count = stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 1);
                break;
            case Type::UNLOCK_DECO_SET_LVL_3:
                count = stock.GetOpenCompleteDecoSets(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, 2);
                break;
            case Type::EVOLVE_DECO_LVL1: count = CountOwnedDecosOfTier(false, 1); break;
            case Type::EVOLVE_DECO_LVL2: count = 2 * CountOwnedDecosOfTier(false, 2); break;
            default: break;
        }
        if (count < 0) continue;
        const int gained = count - instance.GetProgress();
        if (gained > 0) AddAchievementProgress(instance, gained);
    }
}

void AchievementManager::OnZoneUnlock(int amount) { AddToType(Type::UNLOCK_ZONE, amount); }
void AchievementManager::OnSanctuaryRockUnlock(int amount) { AddToType(Type::UNLOCK_ROCK, amount); }
void AchievementManager::OnStarCollected(int amount) { AddToType(Type::COLLECT_STARS, amount); }
void AchievementManager::OnMissionCompleted(int amount) { AddToType(Type::COMPLETE_MISSION, amount); }

void AchievementManager::OnMinigameScore(const std::string& minigameId, int score) {
    // The ids differ from the type names, HackySack being the juggling type for instance, so they
    // have to be mapped. The same strings name the statistics read in ValidateAchievementCounts,
    // and the two lists must agree.
    static const std::vector<std::pair<std::string, Type>> TYPES = {{"Stack", Type::MINIGAME_STACK_SCORE},
                                                                    {"Memory", Type::MINIGAME_MEMORY_SCORE},
                                                                    {"KnifeBall", Type::MINIGAME_SPIDARTTO_SCORE},
                                                                    {"HackySack", Type::MINIGAME_JUGGLE_SCORE},
                                                                    {"FoodDrop", Type::MINIGAME_NOMMI_SCORE}};
    const auto found = std::ranges::find(TYPES, minigameId, &std::pair<std::string, Type>::first);
    // FoodThrow and Balance have no achievement type: their scores go only to their statistics and leaderboards.
    if (found == TYPES.end()) {
        Logging::LogError("Achievement : Minigame ID not found." + minigameId);
        return;
    }
    // The score is added as an amount. Under TOTAL scope with a target of 100, scores of 40 and 30
    // leave progress at 70.
    AddToType(found->second, score);
}

void AchievementManager::OnLeagueComplete(int leaguePlacing) {
    if (leaguePlacing == 0) AddToType(Type::LEAGUE_FIRST, 1);
}

void AchievementManager::OnLeagueBestScore() { AddToType(Type::LEAGUE_WEEKLY_BEST, 1); }

void AchievementManager::OnCustomUnlock(Type achievementType, int amount) { AddToType(achievementType, amount); }

// Sessions, acknowledgements and scores.

void AchievementManager::InitSession() {
    for (AchievementInstance& instance : GetAchievements().achievements) {
        // Complete achievements are skipped because InitSession would zero the saved progress that
        // FinaliseAchievement has just stored, undoing the completion.
        if (instance.Definition()->Scope() == AchievementDefinition::AchievementScope::SINGLE_SESSION &&
            !instance.IsComplete())
            instance.InitSession();
    }
}

bool AchievementManager::NeedsCompletionAck() const {
    if (!m_stateSaveContainer) return false;
    return std::ranges::any_of(m_stateSaveContainer->State().achievements, &AchievementInstance::NeedsCompleteAck);
}

// Clears the flag on the first waiting instance and returns it, so repeated calls hand out the
// waiting completions one at a time until null. The pointer goes stale once an instance is created
// or removed.
AchievementInstance* AchievementManager::AcknowledgeSingleAchievement() {
    for (AchievementInstance& instance : GetAchievements().achievements) {
        if (!instance.NeedsCompleteAck()) continue;
        instance.AcknowledgeAchievement();
        return &instance;
    }
    return nullptr;
}

void AchievementManager::AcknowledgeAllAchievements() {
    for (AchievementInstance& instance : GetAchievements().achievements) {
        if (instance.NeedsCompleteAck()) instance.AcknowledgeAchievement();
    }
}

bool AchievementManager::HasUnclaimedAchievement() const {
    if (!m_stateSaveContainer) return false;
    // Independent of the acknowledgement flag: an acknowledged completion still counts until its
    // prize is claimed.
    return std::ranges::any_of(m_stateSaveContainer->State().achievements,
                               [](const AchievementInstance& i) { return i.IsComplete() && !i.IsClaimed(); });
}

int AchievementManager::GetNumberAchievementsComplete() const {
    if (!m_stateSaveContainer) return 0;
    return static_cast<int>(
        std::ranges::count_if(m_stateSaveContainer->State().achievements, [](const AchievementInstance& i) {
            // A claimed achievement goes on counting even if a recount lowers its progress or its
            // target is raised. The achievements that count others are excluded, so they cannot
            // feed their own progress.
            return i.Definition() && i.Definition()->AchievementType() != Type::COMPLETE_ACHIEVEMENTS &&
                   (i.IsComplete() || i.IsClaimed());
        }));
}

int AchievementManager::GetAchievementScoreTotal() const {
    int total = 0;
    // Needs the save container made by Init, as does GetAchievementScoreEarned; neither has a
    // fallback value for the time before it.
    for (const AchievementInstance& i : m_stateSaveContainer->State().achievements)
        total += i.Definition()->AchievementScore();
    return total;
}

int AchievementManager::GetAchievementScoreEarned() const {
    int total = 0;
    for (const AchievementInstance& i : m_stateSaveContainer->State().achievements) {
        if (i.IsComplete() || i.IsClaimed()) total += i.Definition()->AchievementScore();
    }
    return total;
}

// Claiming.

void AchievementManager::ClaimAchievementPrize(AchievementInstance& instance) {
    // Passes the id and not the reference, since the instance may move in its vector before or
    // while the sequence runs.
    Game::Instance()->StartSequence(AwardPrizes(instance.ID()));
}

// Takes the id by value so that the coroutine frame owns it across the waits; a reference
// parameter could outlive its string. Pays shells and gems first, and awards an item only when the
// definition pays neither.
Sequence AchievementManager::AwardPrizes(std::string id) {
    AchievementInstance* instance = GetAchievementInstance(id);
    if (!instance || instance->IsClaimed()) co_return;
    // Marked before anything is paid, so a second sequence for the same id stops at the test above
    // instead of paying again.
    instance->ClaimPrize();
    const AchievementDefinition& definition = *instance->Definition();
    InventoryPelluna& stock = *Game::Inventory();
    bool currency = false;
    if (definition.ShellsReward() > 0) {
        stock.CoinsPurchased(definition.ShellsReward());
        Logging::LogIfDebug("Achievements : Awarding " + std::to_string(definition.ShellsReward()) +
                            " shells to player");
        currency = true;
    }
    if (definition.GemsReward() > 0) {
        stock.PremiumWon(definition.GemsReward());
        Logging::LogIfDebug("Achievements : Awarding " + std::to_string(definition.GemsReward()) + " gems to player");
        currency = true;
    }
    // The claim and its payment are on disk together.
    Game::Instance()->SaveGame(true);
    if (currency) {
        if (const Ref<UIHome> screen = HomeScreen()) screen->ShowTopBar();
        // The stock has already been credited and saved by now. The two waits only pace the
        // display, so an interruption here costs the player nothing.
        co_await Seconds(1);
        UpdateCurrencies();
        co_await Seconds(1);
        // Fetched again after the waits, because the player may have left the home state or the
        // collection in the meantime.
        const Ref<GameStateHome> home = Home();
        if (home && home->IsInCollection() && home->UiHome()) home->UiHome()->DismissTopBar(false);
        co_return;
    }
    if (definition.item.empty()) co_return;
    const Ref<UIHome> screen = HomeScreen();
    // Null when the home screen or its collection panel is missing. The award below does not
    // depend on the page.
    const Ref<UIAchievementPanel> page =
        screen && screen->CollectionPanel() ? screen->CollectionPanel()->GetAchievementPanel() : nullptr;
    if (page) page->EnableAllClaimButtons(false);
    std::string won;
    // The main item is preferred. The backup is tried only when the main one cannot be won and a
    // backup is named; if neither works, `won` stays empty and nothing is awarded.
    if (stock.CanWinItem(definition.item)) {
        won = definition.item;
    } else if (!definition.itemBackup.empty() && stock.CanWinItem(definition.itemBackup)) {
        won = definition.itemBackup;
    } else {
        Logging::LogError("Achievements : Can't win main item but there is no valid backup set");
    }
    if (!won.empty()) {
        stock.AwardItem(won, 1);
        if (const Ref<GameStateHome> home = Home()) home->AddSessionReward(AwardRecord(won, 1, AwardType::ITEM));
        // A second save is needed because the one above ran before the item was added.
        Game::Instance()->SaveGame(true);
    }
    co_await Seconds(1);
    OnBackButton();
}

void AchievementManager::OnBackButton() {
    const Ref<UIHome> screen = HomeScreen();
    if (screen && screen->CollectionPanel()) screen->CollectionPanel()->OnClickedBackButton();
}

void AchievementManager::UpdateCurrencies() {
    if (const Ref<UIHome> screen = HomeScreen()) {
        screen->UpdateCurrency("ST");
        screen->UpdateCurrency("GM");
    }
}

void AchievementManager::MergeStateFromCloud(const AchievementManagerState* state, MergeType mergeType) {
    // An empty cloud state is ignored even for REPLACE, so it cannot wipe local progress.
    if (!state || state->achievements.empty() || !m_stateSaveContainer) return;
    if (mergeType == MergeType::REPLACE) {
        m_stateSaveContainer->ReplaceState(*state);
        Logging::LogIfDebug("Achievement - Replacing achievement state with cloud version");
        // The replaced instances must be linked to this manager's definitions before a hook
        // touches them; the next call then adds the definitions that the cloud copy lacks.
        GetAchievements().Init(m_achievementDefinitions);
        ValidateAchievementsInSaveState();
        return;
    }
    // Works on a copy because Init links and erases instances while the caller's state is const.
    // It also keeps the loop apart from the local vector, which GetAchievementInstance may grow.
    AchievementManagerState incoming = *state;
    incoming.Init(m_achievementDefinitions);
    for (const AchievementInstance& remote : incoming.achievements) {
        AchievementInstance* local = GetAchievementInstance(remote.ID());
        if (!local) continue;
        // Merging never takes anything away: a claim on either side stands, so a prize claimed on
        // another device is not paid again here, and the higher progress wins. Local 4 and remote
        // 7 give 7; remote 3 leaves 4.
        if (remote.IsClaimed()) local->ClaimPrize();
        if (remote.GetProgress() > local->GetProgress()) local->progress = remote.GetProgress();
    }
    Logging::LogIfDebug("Achievement - Merging achievement state with cloud version");
}
