/*
 * Carries every read and write of the save to the platform's preference store, while flushes,
 * holds and player notices go to Platform::Saves(). The one method with logic of its own is
 * SetDamagedAside, which the loading code calls when a record's text is refused.
 */
#include "framework/save/GameSave.h"

#include <fmt/format.h>

#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"

void GameSave::ForceWrite() { Platform::Saves().Flush(); }
void GameSave::ClearSave() { Platform::Preferences().DeleteAll(); }
int GameSave::GetIntValue(const std::string& key) const { return Platform::Preferences().GetInt(key); }
void GameSave::SetIntValue(const std::string& key, int val) { Platform::Preferences().SetInt(key, val); }
float GameSave::GetFloatValue(const std::string& key) const { return Platform::Preferences().GetFloat(key); }
void GameSave::SetFloatValue(const std::string& key, float val) { Platform::Preferences().SetFloat(key, val); }
std::string GameSave::GetStringValue(const std::string& key) const { return Platform::Preferences().GetString(key); }

void GameSave::SetStringValue(const std::string& key, const std::string& val) {
    Platform::Preferences().SetString(key, val);
}

bool GameSave::HasKey(const std::string& key) const { return Platform::Preferences().HasKey(key); }
void GameSave::DeleteKey(const std::string& key) { Platform::Preferences().DeleteKey(key); }

bool GameSave::IsIntact(const std::string& key) const { return Platform::Preferences().IsIntact(key); }
bool GameSave::IsHeld(const std::string& key) const { return Platform::Saves().IsHeld(key); }

std::string GameSave::DamagedKey(const std::string& key, int number) { return PreferenceStore::AsideKey(key, number); }

// Keeps the refused text under another key, then tries the backups in the order the store lists
// them and returns the first copy that `reads` accepts, or nothing.
std::optional<std::string> GameSave::SetDamagedAside(const std::string& key,
                                                     const std::function<bool(const std::string&)>& reads) {
    PreferenceStore& store = Platform::Preferences();
    const std::string text = store.GetString(key);
    const std::string aside = store.KeepTextAside(key);

    std::optional<std::string> restored;
    std::string restoredFrom;
    for (const PreferenceStore::Backup& backup : store.Backups()) {
        std::optional<std::string> copy = PreferenceStore::ReadBackupText(backup.file, key);
        // A copy equal to the refused text is skipped without a try. `reads` also fills the
        // caller's record, so the loop must stop at the first success: another call would
        // overwrite what was just restored.
        if (copy && *copy != text && reads(*copy)) {
            restored = std::move(copy);
            restoredFrom = backup.label;
            break;
        }
    }
    // Once told of, until the player has heard it; a reload meets the same text again.
    if (Platform::Saves().IsHeld(key)) return restored;
    Logging::LogError("GameSave: the record '{}' does not read; its text was kept as '{}'{}", key, aside,
                      restored ? fmt::format(", and the backup of {} was taken", restoredFrom)
                               : std::string(", and a new one begins"));
    // The hold is what makes the check above return early next time, without a second error or
    // notice, and what makes a container's SaveState leave the key alone.
    Platform::Saves().Hold(key);
    Platform::Saves().Post({.kind = SaveNotice::Kind::RECORD_DAMAGED, .subject = key, .restoredFrom = restoredFrom});
    return restored;
}
