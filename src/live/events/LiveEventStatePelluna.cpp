/*
 * Adds prize, quest and trigger progress to the base event state, and turns random prize tokens
 * into real items. InitRandomPrizes copies the definition's prizes into picks and draws an item
 * for each token. The picks are saved, so a draw holds across launches, and the prize slots are
 * filled from them. ResetEventState has to clear the old picks before the next event draws its
 * own.
 */
#include "live/events/LiveEventStatePelluna.h"

#include <algorithm>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "game/Game.h"

namespace {

// Ties a token that a definition may use as a prize to the item class and rarity to draw from.
struct RandomToken {
    const char* token;
    const char* itemClass;
    ItemDistribution rarity;
};

constexpr RandomToken RANDOM_TOKENS[] = {
    {"randomRarePelluna", "fish", ItemDistribution::RARE},
    {"randomCommonPelluna", "fish", ItemDistribution::COMMON},
    {"randomCommonDeco", "aquariumDeco", ItemDistribution::COMMON},
    {"randomRareDeco", "aquariumDeco", ItemDistribution::RARE},
    {"randomMinigameDeco", "aquariumDeco", ItemDistribution::MINIGAME},
};

// Used when a draw finds nothing and the prize names no fallback.
constexpr const char* LAST_RESORT_PRIZE = "gems25";

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

void LiveEventStatePelluna::Describe(Fields& fields) {
    LiveEventState::Describe(fields);
    fields("currentEvent", currentEvent);
    fields("rarePrizesWon", rarePrizesWon);
    fields("mainPrizesWon", mainPrizesWon);
    fields("prizeMachineTriggers", prizeMachineTriggers);
    fields("uniquesCollected", uniquesCollected);
    fields("mainPrizes", mainPrizes);
    fields("rarePrize", rarePrize);
    fields("numPrizePlays", numPrizePlays);
    fields("paidPlayTokens", paidPlayTokens);
    fields("questPrizeGiven", questPrizeGiven);
    fields("rarePrizePick", rarePrizePick);
    fields("mainPrizePicks", mainPrizePicks);
    fields("triggers", triggers);
}

void LiveEventStatePelluna::SetCurrentEvent(std::shared_ptr<LiveEventDefinition> definition) {
    // A definition of another type casts to null, which leaves no current event, just as passing
    // null does.
    currentEvent = std::dynamic_pointer_cast<LiveEventDefinitionPelluna>(definition);
}

void LiveEventStatePelluna::ResetEventState() {
    LiveEventState::ResetEventState();
    // A recorded asset error keeps the progress, so that a retry of the same event loses nothing.
    if (!lastAssetError.empty()) return;
    rarePrizesWon = 0;
    mainPrizesWon = 0;
    paidPlayTokens = 0;
    prizeMachineTriggers.clear();
    uniquesCollected.clear();
    // Blank slots are what HasWonAllMainPrizes looks for, so it returns true from here until the
    // slots are filled.
    mainPrizes.assign(NUM_MAIN_PRIZES, "");
    rarePrize.clear();
    // Dropping the picks matters because InitRandomPrizes appends to mainPrizePicks.
    rarePrizePick.reset();
    mainPrizePicks.reset();
    triggers.clear();
    // Each event's quest pays once; a flag kept from the last event would end the next one unpaid.
    questPrizeGiven = false;
}

void LiveEventStatePelluna::AddPrizeMachineTrigger(const std::string& id) {
    if (!HasPrizeMachineTrigger(id)) prizeMachineTriggers.push_back(id);
}

bool LiveEventStatePelluna::HasPrizeMachineTrigger(const std::string& id) const {
    return Contains(prizeMachineTriggers, id);
}

// Also true when there are no slots at all, so it means "nothing left to win" rather than
// "something was won".
bool LiveEventStatePelluna::HasWonAllMainPrizes() const {
    return std::ranges::all_of(mainPrizes, [](const std::string& slot) { return slot.empty(); });
}

bool LiveEventStatePelluna::HasUniqueCollectable(const std::string& id) const { return Contains(uniquesCollected, id); }

void LiveEventStatePelluna::RegisterTrigger(const std::string& trigger) {
    if (!HasRegisteredTrigger(trigger)) triggers.push_back(trigger);
}

bool LiveEventStatePelluna::HasRegisteredTrigger(const std::string& trigger) const {
    return Contains(triggers, trigger);
}

// Call once per event, after a reset. The rare pick is overwritten, but main picks are appended: a
// second call with three prizes would leave six picks, and PopulatePrizes would then make six
// slots. Cloning keeps the definition's own tokens intact when the picks are rewritten.
void LiveEventStatePelluna::InitRandomPrizes(const LiveEventDefinitionPelluna::PrizeMachine& prizeMachine) {
    rarePrizePick = prizeMachine.rarePrize.Clone();
    ChooseRandomPrize(*rarePrizePick);
    if (!mainPrizePicks) mainPrizePicks.emplace();
    for (const PrizeWithFallback& prize : prizeMachine.mainPrizes) {
        mainPrizePicks->push_back(prize.Clone());
        ChooseRandomPrize(mainPrizePicks->back());
    }
}

// Rewrites the item in place if it is exactly one of the tokens; an ordinary item id passes
// through unchanged. For "randomRareDeco" with fallback "x", the item becomes a rare decoration
// the player does not own, or "x" if there is none or no inventory yet. The fallback is copied as
// it stands, so a token there would not be drawn.
void LiveEventStatePelluna::ChooseRandomPrize(PrizeWithFallback& pick) {
    for (const RandomToken& random : RANDOM_TOKENS) {
        if (pick.item != random.token) continue;
        const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
        const CatalogItemDefinition* chosen =
            inventory ? inventory->ChooseRandomNotOwnedItem(random.rarity, random.itemClass) : nullptr;
        if (chosen) {
            pick.item = chosen->ItemId;
        } else {
            pick.item = pick.fallback.empty() ? LAST_RESORT_PRIZE : pick.fallback;
        }
        return;
    }
}

// Replaces both item and fallback and draws at once, so a token passed by ValidatePrizes is not
// what stays in the pick.
void LiveEventStatePelluna::ReplaceRarePrize(const std::string& item, const std::string& fallback) {
    rarePrizePick = PrizeWithFallback{item, fallback};
    ChooseRandomPrize(*rarePrizePick);
}
