#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/encoding/Digest.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

struct CorruptStore : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A failure for want of room: the disk is full, or the process may write no more.
struct FullStore : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A failure for want of leave: the file, or the folder it is in, may not be written.
struct ReadOnlyStore : std::runtime_error {
    using runtime_error::runtime_error;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// One visit to the file. Closing it rolls back whatever was not committed.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file, bool readOnly = false) {
        if (!readOnly) MakePrivate(file);
        sqlite3* database = nullptr;
        const int result =
            sqlite3_open_v2(file.c_str(), &database, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
        m_database.reset(database);
        Check(result);
        sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);
        if (readOnly) return;
        Execute("PRAGMA synchronous = EXTRA");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
        // The checksums of the texts, which older files lack; a text without one is taken as it is.
        Execute("CREATE TABLE IF NOT EXISTS checks (key TEXT PRIMARY KEY, crc INTEGER)");
    }

    int Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
        const char* message = sqlite3_errmsg(m_database.get());
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw CorruptStore(message);
        const int system = sqlite3_system_errno(m_database.get());
        if (result == SQLITE_FULL || system == ENOSPC || system == EFBIG || system == EDQUOT) throw FullStore(message);
        // A file that may not be written is opened for reading alone, and only its first write says so.
        if (result == SQLITE_READONLY || system == EACCES || system == EPERM || system == EROFS) {
            throw ReadOnlyStore(message);
        }
        throw std::runtime_error(message);
    }

    void Execute(const char* sql) { Check(sqlite3_exec(m_database.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_database.get(), sql, -1, &statement, nullptr));
        return {statement, &sqlite3_finalize};
    }

    bool HasTable(const char* name) {
        const Statement query = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        sqlite3_bind_text(query.get(), 1, name, -1, SQLITE_STATIC);
        return Check(sqlite3_step(query.get())) == SQLITE_ROW;
    }

private:
    // SQLite would create the file readable by everyone, and the save holds the league's access token. A save made
    // before it was kept private is made so now.
    static void MakePrivate(const std::filesystem::path& file) {
        if (!std::filesystem::exists(file)) {
            close(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        } else {
            std::error_code ignored;
            std::filesystem::permissions(file, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                                         std::filesystem::perm_options::remove, ignored);
        }
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_database{nullptr, &sqlite3_close};
};

std::string TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

int Bind(sqlite3_stmt* statement, int index, int value) { return sqlite3_bind_int(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, float value) { return sqlite3_bind_double(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, const std::string& value) {
    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// Every row of the file, and the keys whose text does not match its checksum, with the checksum found on the disk for
/// each of those in `diskChecks` when it is given.
template <class Value>
void ReadRows(Connection& connection, std::map<std::string, Value>& values, std::set<std::string>& damaged,
              std::map<std::string, int64_t>* diskChecks = nullptr) {
    const Statement rows = connection.Prepare("SELECT key, value FROM preferences");
    while (connection.Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value& value = values[TextAt(rows.get(), 0)];
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: value = sqlite3_column_int(rows.get(), 1); break;
            case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(rows.get(), 1)); break;
            // SQLite stores a NaN as null.
            case SQLITE_NULL: value = std::numeric_limits<float>::quiet_NaN(); break;
            default: value = TextAt(rows.get(), 1);
        }
    }
    if (!connection.HasTable("checks")) return;
    const Statement checks = connection.Prepare("SELECT key, crc FROM checks");
    while (connection.Check(sqlite3_step(checks.get())) == SQLITE_ROW) {
        const auto found = values.find(TextAt(checks.get(), 0));
        if (found == values.end()) continue;
        // Only texts are checked, so a checked value that is no longer a text (emptied to null, say) is damaged too.
        const std::string* text = std::get_if<std::string>(&found->second);
        const int64_t crc = sqlite3_column_int64(checks.get(), 1);
        if (!text || Digest::Crc32(*text) != uint32_t(crc)) {
            damaged.insert(found->first);
            if (diskChecks) (*diskChecks)[found->first] = crc;
        }
    }
}

constexpr const char* BACKUP_PREFIX = "save-";
constexpr const char* BACKUP_SUFFIX = ".db";
/// The latest backup's name ends so, after its label; the others are named by their day alone.
constexpr const char* LATEST_SUFFIX = "-latest.db";

/// What a restore's mark is named after the save, before the backup's label.
constexpr const char* UNWRITTEN_MARK = ".unwritten-from-";

bool IsLatest(const std::filesystem::path& file) { return file.filename().string().ends_with(LATEST_SUFFIX); }

/// The order in which a backup was taken, counted up from one; 0 for one taken before backups were counted, or one
/// that does not read. Backups are ordered by it rather than by their day, as the clock can be set back.
int64_t BackupSequence(const std::filesystem::path& backup) {
    try {
        Connection connection(backup, true);
        if (!connection.HasTable("backup")) return 0;
        const Statement query = connection.Prepare("SELECT max(sequence) FROM backup");
        connection.Check(sqlite3_step(query.get()));
        return sqlite3_column_int64(query.get(), 0);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::filesystem::path backups)
    : m_file(std::move(file)), m_backups(std::move(backups)) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(m_file, error);
    if (std::filesystem::is_directory(status)) {
        SetAsideOnOpening("a folder stands in its place");
        return;
    }
    // With no file SQLite begins a new save; but one whose backups are still here was made and then lost, and comes
    // back from them, told, rather than as a new game with nothing.
    if (status.type() == std::filesystem::file_type::not_found && !Backups().empty()) {
        m_recovery = StoreRecovery{.reason = "the file is missing"};
        Log::Error("PreferenceStore: the save '{}' is missing, though it has backups", m_file.string());
        RestoreFromBackup();
        if (!m_recovery->restoredFrom.empty()) return;
    }
    // SQLite takes an empty file for a new save; but this one was made and then lost what it held.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(m_file, error) == 0 && !error) {
        SetAsideOnOpening("the file is empty");
        return;
    }
    try {
        Load();
    } catch (const CorruptStore& corrupt) {
        m_values.clear();
        m_damagedKeys.clear();
        m_damagedChecks.clear();
        SetAsideOnOpening(corrupt.what());
    } catch (const std::exception& failure) {
        throw std::runtime_error(fmt::format("Could not open the save '{}': {}", m_file.string(), failure.what()));
    }
    for (const std::string& key : m_damagedKeys) {
        Log::Error("PreferenceStore: the text of '{}' in '{}' is not what was written", key, m_file.string());
    }
    // Opened as it was written, the save is on the disk, whatever a start before it failed to write.
    if (!m_recovery) RemoveUnwrittenRestoreMarks();
}

template <class T>
T PreferenceStore::Get(const std::string& key, const T& fallback) const {
    const auto found = m_values.find(key);
    const T* value = found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const { return Get(key, fallback); }

float PreferenceStore::GetFloat(const std::string& key, float fallback) const { return Get(key, fallback); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    const auto found = m_values.find(key);
    if (found != m_values.end() && found->second == value) return;
    m_values[key] = std::move(value);
    m_changedKeys.insert(key);
    m_damagedKeys.erase(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) m_changedKeys.insert(key);
    m_damagedKeys.erase(key);
}

void PreferenceStore::DeleteAll() {
    for (const auto& [key, value] : m_values) m_changedKeys.insert(key);
    m_values.clear();
    m_damagedKeys.clear();
    m_damagedChecks.clear();
}

void PreferenceStore::Touch() {
    // A damaged text is never written back, as that would give it a checksum.
    for (const auto& [key, value] : m_values) {
        if (IsIntact(key)) {
            m_changedKeys.insert(key);
            return;
        }
    }
}

std::string PreferenceStore::AsideKey(const std::string& key, int number) {
    return number <= 1 ? fmt::format("{}.damaged", key) : fmt::format("{}.damaged-{}", key, number);
}

std::string PreferenceStore::KeepTextAside(const std::string& key) {
    const std::string text = GetString(key);
    std::string aside;
    for (int number = 1;; ++number) {
        aside = AsideKey(key, number);
        if (!HasKey(aside) || GetString(aside) == text) break;
    }
    SetString(aside, text);
    return aside;
}

bool PreferenceStore::Flush() {
    if (m_changedKeys.empty()) return true;
    try {
        try {
            WriteChanges();
        } catch (const CorruptStore& error) {
            // Memory holds every value, so the file is written anew from it; the player is still to hear of it.
            m_setAsideWhileOpen = SetCorruptFileAside(error.what());
            WriteChanges();
        }
        m_changedKeys.clear();
        m_flushError.clear();
        m_full = m_readOnly = false;
        if (m_restoreMarked) RemoveUnwrittenRestoreMarks();
        return true;
    } catch (const FullStore& error) {
        m_flushError = error.what();
        m_full = true;
        m_readOnly = false;
    } catch (const ReadOnlyStore& error) {
        m_flushError = error.what();
        m_full = false;
        m_readOnly = true;
    } catch (const std::exception& error) {
        m_flushError = error.what();
        m_full = m_readOnly = false;
    }
    Log::Error("PreferenceStore: could not write '{}': {}", m_file.string(), m_flushError);
    return false;
}

void PreferenceStore::Load() {
    const bool existed = std::filesystem::exists(m_file);
    try {
        Connection connection(m_file);
        ReadRows(connection, m_values, m_damagedKeys, &m_damagedChecks);
    } catch (...) {
        if (!existed) RemoveUnwrittenFile();
        throw;
    }
}

void PreferenceStore::RemoveUnwrittenFile() const {
    // A file made by a write that never went through holds nothing that was saved. Left behind empty, it would be
    // taken at the next start for a save that lost what it held, and the player told of damage that never was.
    std::error_code ignored;
    std::filesystem::remove(m_file, ignored);
    std::filesystem::remove(m_file.string() + "-journal", ignored);
}

void PreferenceStore::WriteChanges() {
    // If the file has gone, memory holds the only copy of the unchanged values too.
    const bool existed = std::filesystem::exists(m_file);
    if (!existed) {
        for (const auto& [key, value] : m_values) m_changedKeys.insert(key);
    }
    try {
        WriteChangedKeys();
    } catch (...) {
        if (!existed) RemoveUnwrittenFile();
        throw;
    }
}

void PreferenceStore::WriteChangedKeys() {
    Connection connection(m_file);
    connection.Execute("BEGIN IMMEDIATE");
    const Statement store = connection.Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    const Statement remove = connection.Prepare("DELETE FROM preferences WHERE key = ?");
    const Statement check = connection.Prepare("INSERT OR REPLACE INTO checks VALUES (?, ?)");
    const Statement uncheck = connection.Prepare("DELETE FROM checks WHERE key = ?");
    for (const std::string& key : m_changedKeys) {
        const auto found = m_values.find(key);
        sqlite3_stmt* statement = found == m_values.end() ? remove.get() : store.get();
        connection.Check(Bind(statement, 1, key));
        if (found != m_values.end()) {
            connection.Check(std::visit([&](const auto& value) { return Bind(statement, 2, value); }, found->second));
        }
        connection.Check(sqlite3_step(statement));
        sqlite3_reset(statement);

        // A damaged value written anew, as when the file has gone, keeps the checksum it was found with, so that it is
        // still known as damaged and never taken for what the game wrote.
        const std::string* text = found == m_values.end() ? nullptr : std::get_if<std::string>(&found->second);
        const auto damaged = IsIntact(key) ? m_damagedChecks.end() : m_damagedChecks.find(key);
        const bool checked = text || damaged != m_damagedChecks.end();
        sqlite3_stmt* checking = checked ? check.get() : uncheck.get();
        connection.Check(Bind(checking, 1, key));
        if (checked) {
            const int64_t crc = damaged != m_damagedChecks.end() ? damaged->second : int64_t(Digest::Crc32(*text));
            connection.Check(sqlite3_bind_int64(checking, 2, crc));
        }
        connection.Check(sqlite3_step(checking));
        sqlite3_reset(checking);
    }
    connection.Execute("COMMIT");
}

void PreferenceStore::SetAsideOnOpening(const std::string& reason) {
    m_recovery = StoreRecovery{.reason = reason, .keptAs = SetCorruptFileAside(reason)};
    RestoreFromBackup();
}

std::filesystem::path PreferenceStore::SetCorruptFileAside(const std::string& reason) {
    std::string aside;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = fmt::format("{}.corrupt-{}", m_file.string(), number);
    }
    std::filesystem::rename(m_file, aside);
    // The journal belongs to the old file, and would damage a new one.
    std::error_code noJournal;
    std::filesystem::rename(m_file.string() + "-journal", aside + "-journal", noJournal);
    Log::Error("PreferenceStore: the save is corrupt ({}); it was kept as '{}'", reason, aside);
    return aside;
}

void PreferenceStore::RestoreFromBackup() {
    for (const Backup& backup : Backups()) {
        try {
            Connection connection(backup.file, true);
            std::map<std::string, Value> values;
            std::set<std::string> damaged;
            std::map<std::string, int64_t> checks;
            ReadRows(connection, values, damaged, &checks);
            if (values.empty()) continue;
            // A record that is damaged in the backup too stays known as damaged, as if the save had opened with it
            // so: the game keeps its text aside, tells the player, and takes it from an older backup where it reads.
            m_values = std::move(values);
            m_damagedKeys = damaged;
            m_damagedChecks = std::move(checks);
            for (const auto& [key, value] : m_values) m_changedKeys.insert(key);
            if (!m_recovery) m_recovery.emplace();
            m_recovery->restoredFrom = backup.label;
            m_recovery->wholeBackup = damaged.empty();
            Log::Warning("PreferenceStore: '{}' was restored from the backup of {}", m_file.string(), backup.label);
            const std::filesystem::path mark = UnwrittenRestoreMark(backup.label);
            std::error_code error;
            m_recovery->toldBefore = m_recovery->keptAs.empty() && std::filesystem::exists(mark, error);
            m_restoreMarked = true;
            // At once, so that a game that ends before its first save still finds the restored values.
            if (Flush()) return;
            // A disk that takes nothing still takes an empty file: the next start, finding the save missing again,
            // knows it for this restore, which the player is told of now, and not for a second loss.
            RemoveUnwrittenRestoreMarks();
            const int made = ::open(mark.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            if (made >= 0) {
                ::close(made);
            } else {
                Log::Warning("PreferenceStore: could not mark the restore of '{}' as not yet written", m_file.string());
            }
            return;
        } catch (const std::exception& error) {
            Log::Warning("PreferenceStore: the backup '{}' does not read: {}", backup.file.string(), error.what());
        }
    }
}

std::filesystem::path PreferenceStore::UnwrittenRestoreMark(const std::string& label) const {
    return m_file.string() + UNWRITTEN_MARK + label;
}

void PreferenceStore::RemoveUnwrittenRestoreMarks() {
    m_restoreMarked = false;
    const std::string prefix = m_file.filename().string() + UNWRITTEN_MARK;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), error);
    }
}

std::vector<PreferenceStore::Backup> PreferenceStore::Backups() const {
    std::vector<Backup> backups;
    std::error_code error;
    if (m_backups.empty() || !std::filesystem::is_directory(m_backups, error)) return backups;
    for (const auto& entry : std::filesystem::directory_iterator(m_backups, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(BACKUP_PREFIX) || !name.ends_with(BACKUP_SUFFIX) || !entry.is_regular_file(error)) {
            continue;
        }
        const size_t prefix = std::string_view(BACKUP_PREFIX).size(), suffix = std::string_view(BACKUP_SUFFIX).size();
        if (name.size() <= prefix + suffix) continue;
        const size_t end = IsLatest(entry.path()) ? std::string_view(LATEST_SUFFIX).size() : suffix;
        if (name.size() <= prefix + end) continue;
        backups.push_back({name.substr(prefix, name.size() - prefix - end), entry.path()});
    }
    std::map<std::filesystem::path, int64_t> sequences;
    for (const Backup& backup : backups) sequences[backup.file] = BackupSequence(backup.file);
    std::ranges::sort(backups, [&sequences](const Backup& a, const Backup& b) {
        const int64_t first = sequences[a.file], second = sequences[b.file];
        return first != second ? first > second : a.label > b.label;
    });
    return backups;
}

bool PreferenceStore::WriteBackup(const std::string& label, int keep) {
    if (m_backups.empty() || !std::filesystem::exists(m_file)) return false;
    const std::filesystem::path target = m_backups / fmt::format("{}{}{}", BACKUP_PREFIX, label, BACKUP_SUFFIX);
    try {
        // The day's backup stays as it was taken, unless it no longer reads: then the day has none, and this is it.
        if (!std::filesystem::exists(target) || !BackupReads(target)) CopyOnto(target);
        // The newest that read are kept, the latest aside. One that does not read is no backup, and pushes none of
        // them out; it is removed once it is older than all of them.
        size_t kept = 0;
        for (const Backup& backup : Backups()) {
            if (IsLatest(backup.file)) continue;
            if (kept < size_t(std::max(keep, 1))) {
                kept += BackupReads(backup.file);
            } else {
                std::filesystem::remove(backup.file);
            }
        }
        return true;
    } catch (const std::exception& error) {
        Log::Warning("PreferenceStore: no backup of '{}' was taken: {}", m_file.string(), error.what());
        return false;
    }
}

bool PreferenceStore::WriteLatestBackup(const std::string& label) {
    if (m_backups.empty() || !std::filesystem::exists(m_file)) return false;
    const std::filesystem::path target = m_backups / fmt::format("{}{}{}", BACKUP_PREFIX, label, LATEST_SUFFIX);
    try {
        CopyOnto(target);
        // Only once the new one is whole does the one before it go.
        for (const Backup& backup : Backups()) {
            if (IsLatest(backup.file) && backup.file != target) std::filesystem::remove(backup.file);
        }
        return true;
    } catch (const std::exception& error) {
        Log::Warning("PreferenceStore: no latest backup of '{}' was taken: {}", m_file.string(), error.what());
        return false;
    }
}

void PreferenceStore::CopyOnto(const std::filesystem::path& target) const {
    const std::filesystem::path partial = target.string() + ".partial";
    try {
        std::filesystem::create_directories(m_backups);
        std::filesystem::remove(partial);
        {
            Connection connection(m_file);
            const Statement copy = connection.Prepare("VACUUM INTO ?");
            connection.Check(sqlite3_bind_text(copy.get(), 1, partial.c_str(), -1, SQLITE_TRANSIENT));
            connection.Check(sqlite3_step(copy.get()));
        }
        CountBackup(partial);
        // A copy holds what the save holds, the league's access token among it, so it is as private.
        std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // Onto the disk before it takes its name, so that a backup that is there is whole.
        const int descriptor = open(partial.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || fsync(descriptor) != 0) {
            if (descriptor >= 0) close(descriptor);
            throw std::runtime_error("the copy could not be written through");
        }
        close(descriptor);
        std::filesystem::rename(partial, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

void PreferenceStore::CountBackup(const std::filesystem::path& copy) const {
    int64_t newest = 0;
    for (const Backup& backup : Backups()) newest = std::max(newest, BackupSequence(backup.file));
    Connection connection(copy);
    connection.Execute("CREATE TABLE IF NOT EXISTS backup (sequence INTEGER)");
    const Statement count = connection.Prepare("INSERT INTO backup VALUES (?)");
    connection.Check(sqlite3_bind_int64(count.get(), 1, newest + 1));
    connection.Check(sqlite3_step(count.get()));
}

bool PreferenceStore::BackupReads(const std::filesystem::path& backup) {
    try {
        Connection connection(backup, true);
        std::map<std::string, Value> values;
        std::set<std::string> damaged;
        ReadRows(connection, values, damaged);
        return !values.empty();
    } catch (const std::exception& error) {
        Log::Warning("PreferenceStore: the backup '{}' does not read: {}", backup.string(), error.what());
        return false;
    }
}

std::optional<std::string> PreferenceStore::ReadBackupText(const std::filesystem::path& backup,
                                                           const std::string& key) {
    try {
        Connection connection(backup, true);
        std::map<std::string, Value> values;
        std::set<std::string> damaged;
        ReadRows(connection, values, damaged);
        const auto found = values.find(key);
        if (found == values.end() || damaged.contains(key)) return std::nullopt;
        if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
    } catch (const std::exception& error) {
        Log::Warning("PreferenceStore: the backup '{}' does not read: {}", backup.string(), error.what());
    }
    return std::nullopt;
}
