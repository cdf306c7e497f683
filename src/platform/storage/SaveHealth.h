#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

class PreferenceStore;

/// Something about the save that the player is to hear, once.
struct SaveNotice {
    enum class Kind {
        /// A record did not read; it was kept aside, and taken from a backup if one had it.
        RECORD_DAMAGED,
        /// The save did not open; it was kept aside, and the newest backup that reads was taken if there was one.
        SAVE_DAMAGED,
        /// The save was gone while its backups were there; the newest that reads was taken if one did.
        SAVE_MISSING,
        /// The save was found corrupt on the disk while the game ran. It was kept aside, and written anew from what the
        /// game holds, so nothing was lost.
        SAVE_REWRITTEN,
        /// A folder of the profile was the wrong kind of file, and was kept aside.
        FOLDER_SET_ASIDE,
        /// The services' settings (the privacy choices) did not read: the file, or texts in it, were kept aside, and
        /// they start afresh. They have no backups.
        SETTINGS_DAMAGED,
        /// Saves fail, from now until SAVING_AGAIN.
        SAVE_FAILING,
        SAVING_AGAIN,
        /// A paid play of the prize machine was cut short before it ended (the game closed or stopped mid-play): what
        /// it cost was given back at this start.
        PLAY_REFUNDED,
        /// A balance was found below zero, which no play can leave: it starts again from 0, and its record as it was is
        /// kept aside.
        BALANCE_BELOW_ZERO,
    };

    Kind kind;
    /// The record's key, or the name of what was kept aside (for SETTINGS_DAMAGED, empty when only texts in the file
    /// were kept aside, in it).
    std::string subject;
    /// The label of the backup that was taken (its day, or the day and minute of the latest), or empty when nothing was
    /// restored.
    std::string restoredFrom;
    /// Of SAVE_FAILING: for want of room on the disk.
    bool diskFull = false;
    /// Of SAVE_FAILING: the save, or its folder, may not be written.
    bool readOnly = false;
    /// Of PLAY_REFUNDED: what was given back, in the currency that `subject` names ("ST", "GM", or the event's tokens);
    /// of BALANCE_BELOW_ZERO: what the balance stood at.
    int amount = 0;
};

/// Whether the save reaches the disk, and what the player has yet to be told about it. While saves fail, the game
/// retries them with a growing pause, and charges wait (CanCharge). Main thread only.
class SaveHealth {
public:
    static constexpr double FIRST_RETRY_SECONDS = 2.0;
    static constexpr double LONGEST_RETRY_SECONDS = 60.0;
    /// Backups of the save that are kept, the newest.
    static constexpr int BACKUPS_KEPT = 3;

    SaveHealth(PreferenceStore& save, PreferenceStore& shared);

    void Post(SaveNotice notice);
    /// The oldest notice the player has not been told, taken off the list.
    std::optional<SaveNotice> TakeNotice();
    bool HasNotices() const { return !m_notices.empty(); }
    /// A damaged record's key stays held (IsHeld) until the player has been told of it.
    void Hold(const std::string& key) { m_held.insert(key); }
    bool IsHeld(const std::string& key) const { return m_held.contains(key); }
    void Told(const SaveNotice& notice);

    /// Flushes both stores. A failure starts a failing spell, told once, and retried by Update.
    bool Flush();
    /// The game's time, in seconds, which paces the retries; a due retry flushes.
    void Update(double seconds);
    bool IsFailing() const { return m_failing; }
    /// Whether gems or shells may be charged now: the disk has just been written, with all that waited, so the charge
    /// can be too.
    bool CanCharge();

    /// Whether a copy of this save should be kept: it did not open damaged (or came back whole from a backup), and
    /// every record found damaged since has been told of and written anew.
    bool IsTrusted() const;
    /// Whether the save, or a record of it, was taken from a backup at this start, so that it may be behind what the
    /// player had.
    bool TookFromBackup() const { return m_tookFromBackup; }
    /// Keeps a backup of what was last flushed, labelled `label`, if the save is trusted and saving works.
    bool Backup(const std::string& label);
    /// Keeps what was last flushed as the latest backup, over the one before, if the save is trusted and saving works.
    bool BackupLatest();

private:
    /// What a notice says of the save's soundness, kept whether or not the player is to hear it.
    void Note(const SaveNotice& notice);
    void KeepDamagedSettingsAside();
    void TellOfFilesSetAside();

    PreferenceStore& m_save;
    PreferenceStore& m_shared;
    std::deque<SaveNotice> m_notices;
    std::set<std::string> m_held;
    /// The records found damaged: the save is no copy to keep while one of them still holds its damaged text.
    std::set<std::string> m_damagedRecords;
    bool m_damageSeen = false;
    bool m_tookFromBackup = false;
    bool m_failing = false;
    double m_now = 0.0;
    double m_nextRetry = 0.0;
    double m_retryPause = FIRST_RETRY_SECONDS;
};
