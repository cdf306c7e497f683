#include "economy/defines/StatDefines.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/StatsSet.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"

// Older versions kept single values under keys of their own. These move them into the present records, once: each
// key is deleted as it is taken, or is ignored from then on because the record already has its value.

namespace {
constexpr int OPTION_OFF = 2;  ///< What an old switch stored when it was off; unset and on both count as on.
}  // namespace

bool Game::IsLegacyGameOptionOn(const std::string& key) { return Save().GetIntValue(key) != OPTION_OFF; }

void Game::PatchSaveContainersToOrvex() {
    IGameSave& store = Save();
    if (store.HasKey("STATS") && !store.GetStringValue("STATS").empty()) {
        const StatsSet old = store.LoadFromJsonOrNewString<StatsSet>("STATS");
        Stats().MergeStats(&old, MergeType::ADDITIVE);
        Stats().SaveStats();
        store.DeleteKey("STATS");
    }
    // PENDING: the old consent keys and "PLAYER_AGE", once the consent feature takes overrides.
    if (store.HasKey("NOTIFICATION_STATE")) {
        const int state = store.GetIntValue("NOTIFICATION_STATE");
        if (state >= 0 && state <= static_cast<int>(NotificationState::DECLINED_REQUESTED)) {
            PlayerOptions().SetNotifications(static_cast<NotificationState>(state));
        }
    }
    if (store.HasKey("OPTION_ENABLED_SFX")) PlayerOptions().SetSoundEffects(IsLegacyGameOptionOn("OPTION_ENABLED_SFX"));
    if (store.HasKey("OPTION_ENABLED_MUSIC")) PlayerOptions().SetMusic(IsLegacyGameOptionOn("OPTION_ENABLED_MUSIC"));
    m_stateSaveContainer->State().MigrateFromOldKeys();
    PlayerOptions().SaveOptions();
    for (const char* key : {"NOTIFICATION_STATE", "OPTION_ENABLED_SFX", "OPTION_ENABLED_MUSIC",
                            "OPTION_ENABLED_GAME_SERVICES"}) {
        store.DeleteKey(key);
    }
}

void Game::MigrateBestScore() {
    // Only a score that an old version really stored moves, and it never lowers a better one.
    if (!Save().HasKey("BEST_SCORE")) return;
    Stats().SetStatIfHigher(StatDefines::BEST_SCORE, static_cast<float>(Save().GetIntValue("BEST_SCORE")), true);
}
