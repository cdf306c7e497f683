/*
 * Computes the gems for a placing and collects the running game's aquarium figures for the
 * player's league profile. The prize depends only on its arguments and the constants in the
 * header, while the profile data is read from the live game at the moment of the call.
 */
#include "leagues/rules/WeeklyLeagueGameDefines.h"

#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"

namespace WeeklyLeagueGameDefines {

int GetPlacingPrize(int leagueRank, int placing, int totalRows) {
    // A placing of -1 means the row has none yet, so it wins nothing.
    if (placing == -1) return 0;
    const float rank = static_cast<float>(std::clamp(leagueRank, 0, MAX_AWARDED_RANK));
    // First prize grows evenly with rank and is cut to a whole number: rank 4 gives 25 + 25 * 4 /
    // 8 = 37.5, so 37.
    const float top = std::trunc(static_cast<float>(TOP_PRIZE_LOW_RANK) +
                                 static_cast<float>(TOP_PRIZE_HIGH_RANK - TOP_PRIZE_LOW_RANK) * rank /
                                     static_cast<float>(MAX_AWARDED_RANK));
    // An empty table counts as its own bottom.
    const float share = totalRows > 0 ? static_cast<float>(placing) / static_cast<float>(totalRows) : 1.0f;
    // The exponent below 1 makes prizes fall fastest near the top. At rank 8, placing 5 of 10 has
    // a share of 0.5, about 0.59 of the way down from 50 to 5, which is 23.2 and is paid as 20.
    const float wayDown = std::clamp(std::pow(std::max(share, 0.0f), PRIZE_EXPO), 0.0f, 1.0f);
    const float prize = top + wayDown * (top * PRIZE_MIN_FACTOR - top);
    return PRIZE_INTERVAL * static_cast<int>(std::trunc(prize / static_cast<float>(PRIZE_INTERVAL)));
}

std::shared_ptr<TitleConfigPelluna::UserProfileCustomData> GetCurrentSetupAsProfileData() {
    const Ref<Game> game = Game::Instance();
    if (!game || !Game::Inventory()) {
        Logging::LogError("Game Should be running to use this");
        return nullptr;
    }
    auto data = std::make_shared<TitleConfigPelluna::UserProfileCustomData>();
    data->currFish = Game::GameSaveState().leagueFish;
    data->fish = Game::Inventory()->GetNumOwnedInClass(ItemClasses::ITEM_CLASS_FISH);
    data->plants = Game::Inventory()->GetNumOwnedInClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO);
    // Without an aquarium the level is reported as 0.
    data->sanc = Game::Aquarium() ? Game::Aquarium()->GetExpansionLevel() : 0;
    Logging::LogIfDebug("GetCurrentSetupAsProfileData: " + Records::ToJson(*data));
    return data;
}

}  // namespace WeeklyLeagueGameDefines
