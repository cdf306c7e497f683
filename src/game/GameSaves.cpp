#include "economy/defines/StatDefines.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/StatsSet.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"
#include "game/save/GameSavePelluna.h"

// Older versions kept single values under keys of their own. These move them into the present records, once: each
// key is deleted as it is taken, or is ignored from then on because the record already has its value.

using namespace GameSavePelluna;

bool Game::IsLegacyGameOptionOn(const std::string& key) {
    return Save().GetIntValue(key) != static_cast<int>(GameOptionValue::OFF);
}

void Game::PatchSaveContainersToOrvex() {
    IGameSave& store = Save();
    const std::string stats = KeyName(KeyString::STATS);
    if (store.HasKey(stats) && !store.GetStringValue(stats).empty()) {
        const StatsSet old = store.LoadFromJsonOrNewString<StatsSet>(stats);
        Stats().MergeStats(&old, MergeType::ADDITIVE);
        Stats().SaveStats();
        store.DeleteKey(stats);
    }
    // PENDING: the old consent keys and "PLAYER_AGE", once the consent feature takes overrides.
    const std::string notifications = KeyName(KeyInt::NOTIFICATION_STATE);
    if (store.HasKey(notifications)) {
        const int state = store.GetIntValue(notifications);
        if (state >= 0 && state <= static_cast<int>(NotificationState::DECLINED_REQUESTED)) {
            PlayerOptions().SetNotifications(static_cast<NotificationState>(state));
        }
    }
    const std::string effects = KeyName(KeyInt::OPTION_ENABLED_SFX), music = KeyName(KeyInt::OPTION_ENABLED_MUSIC);
    if (store.HasKey(effects)) PlayerOptions().SetSoundEffects(IsLegacyGameOptionOn(effects));
    if (store.HasKey(music)) PlayerOptions().SetMusic(IsLegacyGameOptionOn(music));
    m_stateSaveContainer->State().MigrateFromOldKeys();
    PlayerOptions().SaveOptions();
    for (const KeyInt key : {KeyInt::NOTIFICATION_STATE, KeyInt::OPTION_ENABLED_SFX, KeyInt::OPTION_ENABLED_MUSIC,
                             KeyInt::OPTION_ENABLED_GAME_SERVICES}) {
        store.DeleteKey(KeyName(key));
    }
}

void Game::MigrateBestScore() {
    // Only a score that an old version really stored moves, and it never lowers a better one.
    const std::string oldBest = KeyName(KeyInt::BEST_SCORE);
    if (!Save().HasKey(oldBest)) return;
    Stats().SetStatIfHigher(StatDefines::BEST_SCORE, static_cast<float>(Save().GetIntValue(oldBest)), true);
}
