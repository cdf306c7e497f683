/*
 * Moves single values from older saves into the stats, the consent feature, the player options and
 * the state container. PatchSaveContainersToOrvex runs the pass and notes whether old keys exist
 * before it changes anything. Consent goes through StoredConsent and MigrateConsentKeys, and the
 * state container moves its own keys. MigrateBestScore stands apart and is called from
 * OnVersionUpdate. The state container must exist before the pass starts; CoGamePreInit creates
 * it.
 */
#include <optional>

#include "economy/defines/StatDefines.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/StatsSet.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"
#include "game/save/GameSavePelluna.h"
#include "services/consent/ConsentFeature.h"
#include "ui/dialogs/SaveNoticeBoard.h"

// Older versions kept single values under keys of their own. These move them into the present records, once: each
// key is deleted as it is taken, or is ignored from then on because the record already has its value.

using namespace GameSavePelluna;

namespace {

/// UNKNOWN, YES or NO; anything else stays where it is.
std::optional<ConsentStateType> StoredConsent(IGameSave& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    const int value = store.GetIntValue(key);
    // A stored -1, or a number above NO, gives nullopt, and the caller then keeps the key.
    if (value < 0 || value > static_cast<int>(ConsentStateType::NO)) return std::nullopt;
    return static_cast<ConsentStateType>(value);
}

void MigrateConsentKeys(IGameSave& store, ConsentFeature& consent) {
    const std::string targeted = KeyName(KeyInt::TARGETED_ADVERTISING_CONSENT_STATE);
    if (const auto state = StoredConsent(store, targeted)) {
        consent.OverrideConsentTargettedAdsIfUnrequested(*state);
        // The key goes once its value has been offered, whether or not the consent feature had a
        // use for it.
        store.DeleteKey(targeted);
    }
    const std::string server = KeyName(KeyInt::SERVER_CONSENT_STATE);
    if (const auto state = StoredConsent(store, server)) {
        consent.OverrideConsentServerConnectIfUnrequested(*state);
        store.DeleteKey(server);
    }
    const std::string age = KeyName(KeyInt::PLAYER_AGE);
    if (store.HasKey(age)) {
        consent.OverridAgeIfNotSet(store.GetIntValue(age));
        store.DeleteKey(age);
    }
}

}  // namespace

bool Game::IsLegacyGameOptionOn(const std::string& key) {
    // A value other than OFF counts as on, so callers check HasKey first to keep an absent key
    // from being read as a choice.
    return Save().GetIntValue(key) != static_cast<int>(GameOptionValue::OFF);
}

void Game::PatchSaveContainersToOrvex() {
    IGameSave& store = Save();
    bool migrating = false;
    for (const char* old : {"STATS", "TARGETED_ADVERTISING_CONSENT_STATE", "SERVER_CONSENT_STATE", "PLAYER_AGE",
                            "NOTIFICATION_STATE", "OPTION_ENABLED_SFX", "OPTION_ENABLED_MUSIC", "leagueFish"}) {
        migrating = migrating || store.HasKey(old);
    }
    // The backup comes before the first change, while the store still holds the old values.
    SaveNotices().BackUpAtStart(migrating);
    const std::string stats = KeyName(KeyString::STATS);
    if (store.HasKey(stats) && !store.GetStringValue(stats).empty()) {
        const StatsSet old = store.TakeOldRecord<StatsSet>(stats);
        // Adding the same record on a second start would count it twice, so it is taken out of the
        // store and not merely read.
        Stats().MergeStats(&old, MergeType::ADDITIVE);
        Stats().SaveStats();
    }
    // Without a consent feature the old consent keys stay for a later start.
    if (ConsentFeature* consent = GetFeature<ConsentFeature>()) MigrateConsentKeys(store, *consent);
    const std::string notifications = KeyName(KeyInt::NOTIFICATION_STATE);
    if (store.HasKey(notifications)) {
        const int state = store.GetIntValue(notifications);
        // An out-of-range state is dropped: the setting is left alone, and the key is still
        // deleted below.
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
        // Deleted only after SaveOptions, so a start cut short before then can read the keys
        // again.
        store.DeleteKey(KeyName(key));
    }
}

void Game::MigrateBestScore() {
    // Only a score that an old version really stored moves, and it never lowers a better one.
    const std::string oldBest = KeyName(KeyInt::BEST_SCORE);
    if (!Save().HasKey(oldBest)) return;
    // With 500 in the record, an old 300 changes nothing, which makes it harmless to run this at
    // every version update.
    Stats().SetStatIfHigher(StatDefines::BEST_SCORE, static_cast<float>(Save().GetIntValue(oldBest)), true);
}
