#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

struct CorruptStore : std::runtime_error {
    using runtime_error::runtime_error;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// One visit to the file. Closing it rolls back whatever was not committed.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file) {
        // SQLite would create the file readable by everyone, and the save holds the league's access token. A save
        // made before it was kept private is made so now.
        if (!std::filesystem::exists(file)) {
            close(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        } else {
            std::error_code ignored;
            std::filesystem::permissions(file, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                                         std::filesystem::perm_options::remove, ignored);
        }

        sqlite3* database = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
        m_database.reset(database);
        Check(result);
        sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);
        Execute("PRAGMA synchronous = EXTRA");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
    }

    int Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
        const char* message = sqlite3_errmsg(m_database.get());
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw CorruptStore(message);
        throw std::runtime_error(message);
    }

    void Execute(const char* sql) { Check(sqlite3_exec(m_database.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_database.get(), sql, -1, &statement, nullptr));
        return {statement, &sqlite3_finalize};
    }

private:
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

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) {
    try {
        Load();
    } catch (const CorruptStore& error) {
        m_values.clear();
        SetCorruptFileAside(error.what());
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("Could not open the save '{}': {}", m_file.string(), error.what()));
    }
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
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) m_changedKeys.insert(key);
}

void PreferenceStore::DeleteAll() {
    for (const auto& [key, value] : m_values) m_changedKeys.insert(key);
    m_values.clear();
}

bool PreferenceStore::Flush() {
    if (m_changedKeys.empty()) return true;
    try {
        try {
            WriteChanges();
        } catch (const CorruptStore& error) {
            SetCorruptFileAside(error.what());
            WriteChanges();
        }
        m_changedKeys.clear();
        return true;
    } catch (const std::exception& error) {
        Log::Error("PreferenceStore: could not write '{}': {}", m_file.string(), error.what());
        return false;
    }
}

void PreferenceStore::Load() {
    Connection connection(m_file);
    const Statement rows = connection.Prepare("SELECT key, value FROM preferences");
    while (connection.Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value& value = m_values[TextAt(rows.get(), 0)];
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: value = sqlite3_column_int(rows.get(), 1); break;
            case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(rows.get(), 1)); break;
            // SQLite stores a NaN as null.
            case SQLITE_NULL: value = std::numeric_limits<float>::quiet_NaN(); break;
            default: value = TextAt(rows.get(), 1);
        }
    }
}

void PreferenceStore::WriteChanges() {
    // If the file has gone, memory holds the only copy of the unchanged values too.
    if (!std::filesystem::exists(m_file)) {
        for (const auto& [key, value] : m_values) m_changedKeys.insert(key);
    }

    Connection connection(m_file);
    connection.Execute("BEGIN IMMEDIATE");
    const Statement store = connection.Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    const Statement remove = connection.Prepare("DELETE FROM preferences WHERE key = ?");
    for (const std::string& key : m_changedKeys) {
        const auto found = m_values.find(key);
        sqlite3_stmt* statement = found == m_values.end() ? remove.get() : store.get();
        connection.Check(Bind(statement, 1, key));
        if (found != m_values.end()) {
            connection.Check(std::visit([&](const auto& value) { return Bind(statement, 2, value); }, found->second));
        }
        connection.Check(sqlite3_step(statement));
        sqlite3_reset(statement);
    }
    connection.Execute("COMMIT");
}

void PreferenceStore::SetCorruptFileAside(const std::string& reason) {
    std::string aside;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = fmt::format("{}.corrupt-{}", m_file.string(), number);
    }
    std::filesystem::rename(m_file, aside);
    // The journal belongs to the old file, and would damage a new one.
    std::error_code noJournal;
    std::filesystem::rename(m_file.string() + "-journal", aside + "-journal", noJournal);
    Log::Error("PreferenceStore: the save is corrupt ({}); it was kept as '{}'", reason, aside);
}
