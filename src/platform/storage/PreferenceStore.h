#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// What opening a store found wrong with its file, for the player to be told.
struct StoreRecovery {
    std::string reason;
    /// Where the unreadable file was set aside, whole; empty when there was no file, only its backups.
    std::filesystem::path keptAs;
    /// The label of the backup whose values were taken instead; empty when none could be read.
    std::string restoredFrom;
    /// Whether every record of that backup read, so that what was taken is all it held.
    bool wholeBackup = false;
    /// Whether the file is missing only because the last start brought it back from this same backup and the disk did
    /// not take it: nothing has befallen the save since, and the player was told of it then.
    bool toldBefore = false;
};

/// Integers, floats and texts by key, kept in one SQLite file that only its owner can read. Changes stay in memory
/// until Flush, which writes all of them or none. A key that is absent, or holds another type, reads as the fallback.
/// Each text is written with its checksum, so that a text damaged on the disk is known as such. Main thread only.
class PreferenceStore {
public:
    /// A copy of the file, taken on a day or before a change, named "save-" + label + ".db". Each is counted as it is
    /// taken, and the count, not the day, says which is newest.
    struct Backup {
        std::string label;
        std::filesystem::path file;
    };

    /// Reads the file, creating it if need be. A corrupt or empty one, or a folder in its place, is moved aside, and
    /// the store starts from the newest backup in `backups` that reads, or else empty. Any other failure throws,
    /// because starting empty would later overwrite a save that is only out of reach for now.
    explicit PreferenceStore(std::filesystem::path file, std::filesystem::path backups = {});

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool HasKey(const std::string& key) const { return m_values.contains(key); }
    /// False for a text that is not what was written: damaged on the disk, or changed by something else.
    bool IsIntact(const std::string& key) const { return !m_damagedKeys.contains(key); }
    /// The texts that are not what was written, until they are written anew or deleted.
    const std::set<std::string>& DamagedKeys() const { return m_damagedKeys; }
    /// Keeps the key's text whole under a name of its own, "<key>.damaged" (then "-2", "-3"... when one of those holds
    /// another text), and gives that name. The key itself is left as it is.
    std::string KeepTextAside(const std::string& key);
    /// The name of a text kept aside, the first being 1.
    static std::string AsideKey(const std::string& key, int number);

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// On failure logs an error, keeps the changes for the next flush and returns false.
    bool Flush();
    bool HasUnflushedChanges() const { return !m_changedKeys.empty(); }
    /// Marks one intact value as changed, so that the next flush writes to the disk even when nothing else waits.
    void Touch();
    /// Why the last flush failed; empty after one that went through.
    const std::string& FlushError() const { return m_flushError; }
    /// Whether the last flush failed for want of room.
    bool IsFull() const { return m_full; }
    /// Whether the last flush failed because the file, or its folder, may not be written.
    bool IsReadOnly() const { return m_readOnly; }
    const std::optional<StoreRecovery>& Recovery() const { return m_recovery; }
    /// Where a file found corrupt by a flush, after it had opened, was set aside; empty when none was. Once.
    std::filesystem::path TakeSetAsideWhileOpen() { return std::exchange(m_setAsideWhileOpen, {}); }

    /// Copies what was last flushed into the folder as the backup of `label`, unless it has one already that reads, and
    /// keeps only the `keep` newest that read. False, with a warning, if it could not.
    bool WriteBackup(const std::string& label, int keep);
    /// Copies what was last flushed into the folder as the latest backup, labelled `label`, in place of the one taken
    /// before, so that a save damaged later loses little. It is kept beside the `keep` of WriteBackup and pushes none
    /// of them out. False, with a warning, if it could not.
    bool WriteLatestBackup(const std::string& label);
    /// Newest first: the last taken, whatever the clock said then.
    std::vector<Backup> Backups() const;
    /// Whether the backup opens and holds values. Never throws.
    static bool BackupReads(const std::filesystem::path& backup);
    /// The backup's text under the key, if the backup reads and the text is intact. Never throws.
    static std::optional<std::string> ReadBackupText(const std::filesystem::path& backup, const std::string& key);

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, const T& fallback) const;
    void Set(const std::string& key, Value value);
    void Load();
    void WriteChanges();
    void WriteChangedKeys();
    /// Takes away the file, and its journal, that a failed first write or opening left.
    void RemoveUnwrittenFile() const;
    void SetAsideOnOpening(const std::string& reason);
    /// Gives where the file was kept.
    std::filesystem::path SetCorruptFileAside(const std::string& reason);
    void RestoreFromBackup();
    /// The empty file, beside the save, that marks values taken from the backup of `label` as not yet on the disk.
    std::filesystem::path UnwrittenRestoreMark(const std::string& label) const;
    /// Takes away every such mark: the save on the disk is whole.
    void RemoveUnwrittenRestoreMarks();
    /// Gives a backup's copy, not yet named as one, the next count.
    void CountBackup(const std::filesystem::path& copy) const;
    /// Copies the save, counted, onto `target`, whole or not at all. Throws if it could not.
    void CopyOnto(const std::filesystem::path& target) const;

    std::filesystem::path m_file;
    std::filesystem::path m_backups;
    std::map<std::string, Value> m_values;
    std::set<std::string> m_changedKeys;
    std::set<std::string> m_damagedKeys;
    /// The checksums that the damaged texts were found with.
    std::map<std::string, int64_t> m_damagedChecks;
    std::optional<StoreRecovery> m_recovery;
    std::filesystem::path m_setAsideWhileOpen;
    std::string m_flushError;
    bool m_full = false;
    bool m_readOnly = false;
    /// Whether a mark of a restore that is not yet on the disk may lie beside the save, for the next flush to remove.
    bool m_restoreMarked = false;
};
