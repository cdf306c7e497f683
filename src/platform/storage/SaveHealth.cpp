#include "platform/storage/SaveHealth.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "platform/storage/PreferenceStore.h"

SaveHealth::SaveHealth(PreferenceStore& save, PreferenceStore& shared) : m_save(save), m_shared(shared) {
    if (const std::optional<StoreRecovery>& recovery = save.Recovery()) {
        SaveNotice notice{
            .kind = recovery->keptAs.empty() ? SaveNotice::Kind::SAVE_MISSING : SaveNotice::Kind::SAVE_DAMAGED,
            .subject = recovery->keptAs.filename().string(),
            .restoredFrom = recovery->restoredFrom};
        // Brought back again from the backup that the last start took it from, as the disk would not take it then:
        // the player heard of that restore then, and of the disk, and nothing has befallen the save since.
        if (recovery->toldBefore) {
            Log::Info("SaveHealth: the save comes back again from the backup of {}", recovery->restoredFrom);
            Note(notice);
        } else {
            Post(std::move(notice));
        }
        // Brought back whole from a backup that read, the save holds nothing damaged: its own backups go on, so that
        // the play after the restore is kept as well, should the file be damaged again.
        if (!recovery->restoredFrom.empty() && recovery->wholeBackup) m_damageSeen = false;
    }
    KeepDamagedSettingsAside();
}

void SaveHealth::KeepDamagedSettingsAside() {
    if (const std::optional<StoreRecovery>& recovery = m_shared.Recovery()) {
        Post({.kind = SaveNotice::Kind::SETTINGS_DAMAGED, .subject = recovery->keptAs.filename().string()});
        return;
    }
    // A privacy choice that is not what the player chose is not used: it is kept aside, and asked for again.
    const std::set<std::string> damaged = m_shared.DamagedKeys();
    for (const std::string& key : damaged) {
        const std::string aside = m_shared.KeepTextAside(key);
        m_shared.DeleteKey(key);
        Log::Error("SaveHealth: the setting '{}' does not read; its text was kept as '{}', and it starts afresh", key,
                   aside);
    }
    if (!damaged.empty()) Post({.kind = SaveNotice::Kind::SETTINGS_DAMAGED});
}

void SaveHealth::Post(SaveNotice notice) {
    Note(notice);
    m_notices.push_back(std::move(notice));
}

void SaveHealth::Note(const SaveNotice& notice) {
    if (notice.kind == SaveNotice::Kind::SAVE_DAMAGED || notice.kind == SaveNotice::Kind::SAVE_MISSING)
        m_damageSeen = true;
    if (notice.kind == SaveNotice::Kind::RECORD_DAMAGED) m_damagedRecords.insert(notice.subject);
    const bool restoring = notice.kind == SaveNotice::Kind::RECORD_DAMAGED ||
                           notice.kind == SaveNotice::Kind::SAVE_DAMAGED ||
                           notice.kind == SaveNotice::Kind::SAVE_MISSING;
    if (restoring && !notice.restoredFrom.empty()) m_tookFromBackup = true;
}

bool SaveHealth::IsTrusted() const {
    // A record taken from a backup, or begun anew, is whole once the game has written it over its damaged text; from
    // then on the save is as sound as any, and its backups go on, so that the play after it is kept as well.
    return !m_damageSeen && std::none_of(m_damagedRecords.begin(), m_damagedRecords.end(),
                                         [this](const auto& key) { return IsHeld(key) || !m_save.IsIntact(key); });
}

std::optional<SaveNotice> SaveHealth::TakeNotice() {
    if (m_notices.empty()) return std::nullopt;
    SaveNotice notice = std::move(m_notices.front());
    m_notices.pop_front();
    return notice;
}

void SaveHealth::Told(const SaveNotice& notice) {
    if (notice.kind == SaveNotice::Kind::RECORD_DAMAGED) m_held.erase(notice.subject);
}

void SaveHealth::TellOfFilesSetAside() {
    for (PreferenceStore* store : {&m_save, &m_shared}) {
        if (const std::filesystem::path aside = store->TakeSetAsideWhileOpen(); !aside.empty()) {
            Post({.kind = SaveNotice::Kind::SAVE_REWRITTEN, .subject = aside.filename().string()});
        }
    }
}

bool SaveHealth::Flush() {
    const bool saved = m_save.Flush();
    const bool sharedSaved = m_shared.Flush();
    TellOfFilesSetAside();
    if (saved && sharedSaved) {
        if (m_failing) {
            m_failing = false;
            Log::Info("SaveHealth: the save is written again");
            Post({.kind = SaveNotice::Kind::SAVING_AGAIN});
        }
        m_retryPause = FIRST_RETRY_SECONDS;
        return true;
    }
    if (!m_failing) {
        m_failing = true;
        Post({.kind = SaveNotice::Kind::SAVE_FAILING,
              .diskFull = m_save.IsFull() || m_shared.IsFull(),
              .readOnly = m_save.IsReadOnly() || m_shared.IsReadOnly()});
    } else {
        m_retryPause = std::min(m_retryPause * 2.0, LONGEST_RETRY_SECONDS);
    }
    m_nextRetry = m_now + m_retryPause;
    return false;
}

void SaveHealth::Update(double seconds) {
    m_now = seconds;
    if (m_failing && m_now >= m_nextRetry) Flush();
}

bool SaveHealth::CanCharge() {
    // Written even when nothing waits, so that a disk that has filled since the last flush is found before the charge
    // and not by the charge's own save.
    m_save.Touch();
    return Flush();
}

bool SaveHealth::Backup(const std::string& label) {
    // A copy of what was last flushed, which is whole; changes still in memory wait for the next day's.
    if (!IsTrusted() || m_failing) return false;
    return m_save.WriteBackup(label, BACKUPS_KEPT);
}

bool SaveHealth::BackupLatest() {
    if (!IsTrusted() || m_failing) return false;
    // Labelled with the day and minute, which the player is told if it is ever taken.
    return m_save.WriteLatestBackup(WallClock::LocalNow().ToString("%Y-%m-%d %H:%M"));
}
