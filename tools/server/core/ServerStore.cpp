/*
 * Wraps one SQLite connection. Query binds the parameters, steps the statement and copies its rows
 * into Values; QueryValue, QueryRequired and the meta functions build on it, while Execute runs
 * scripts that take no parameters. Errors in either become exceptions through Fail. Transaction
 * brackets the calls made on the same store during its life.
 */
#include "server/core/ServerStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

}  // namespace

ServerStore::ServerStore(const std::filesystem::path& file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    if (!file.empty() && file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open_v2(name.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = m_database ? sqlite3_errmsg(m_database) : "out of memory";
        // SQLite may hand out a handle even when opening fails, and no destructor runs for a
        // constructor that throws, so it is closed here, once its message is copied.
        sqlite3_close(m_database);
        throw std::runtime_error(fmt::format("cannot open the server's state {}: {}", name, message));
    }
    sqlite3_busy_timeout(m_database, BUSY_TIMEOUT_MS);
    Execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
}

ServerStore::~ServerStore() { sqlite3_close(m_database); }

void ServerStore::Fail(std::string_view doing) const {
    throw std::runtime_error(fmt::format("server state: {}: {}", doing, sqlite3_errmsg(m_database)));
}

void ServerStore::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(m_database, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(text);
}

std::vector<ServerStore::Row> ServerStore::Query(std::string_view sql, const std::vector<Value>& parameters) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_database, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK) Fail(sql);
    const Statement statement(raw, sqlite3_finalize);

    // SQLite counts parameters from 1, but the result columns further down from 0.
    for (int index = 1; const Value& value : parameters) {
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&value)) {
            result = sqlite3_bind_int64(raw, index, *number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            result = sqlite3_bind_double(raw, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // The size is passed along, so text with zero bytes in it is bound whole;
            // SQLITE_TRANSIENT makes SQLite take its own copy.
            result = sqlite3_bind_text(raw, index, text->data(), int(text->size()), SQLITE_TRANSIENT);
        } else {
            result = sqlite3_bind_null(raw, index);
        }
        if (result != SQLITE_OK) Fail(sql);
        ++index;
    }

    std::vector<Row> rows;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) return rows;
        if (step != SQLITE_ROW) Fail(sql);
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            switch (sqlite3_column_type(raw, column)) {
                case SQLITE_INTEGER: row.emplace_back(int64_t(sqlite3_column_int64(raw, column))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(raw, column)); break;
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                default: {
                    // The text is asked for before its size, as the first call may convert the
                    // value and change its byte count. Blobs come this way too and end up as
                    // strings.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
                    row.emplace_back(std::string(text, size_t(sqlite3_column_bytes(raw, column))));
                }
            }
        }
    }
}

std::optional<ServerStore::Value> ServerStore::QueryValue(std::string_view sql, const std::vector<Value>& parameters) {
    std::vector<Row> rows = Query(sql, parameters);
    // No row means no value, but a NULL in the first column is a value, one that holds nullptr.
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return std::move(rows.front().front());
}

ServerStore::Value ServerStore::QueryRequired(std::string_view sql, const std::vector<Value>& parameters) {
    std::optional<Value> value = QueryValue(sql, parameters);
    if (!value) throw std::runtime_error(fmt::format("server state: no row for {}", sql));
    return std::move(*value);
}

int64_t ServerStore::Changes() const { return sqlite3_changes64(m_database); }

// Takes the write lock at once instead of at the first write, so a competing writer shows up here,
// after a wait of up to the busy timeout. SQLite refuses a BEGIN inside another, so transactions
// do not nest.
ServerStore::Transaction::Transaction(ServerStore& store) : m_store(store) { m_store.Execute("BEGIN IMMEDIATE"); }

ServerStore::Transaction::~Transaction() {
    // Goes round Execute, because an exception leaving a destructor would end the program.
    if (!m_done) sqlite3_exec(m_store.m_database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ServerStore::Transaction::Commit() {
    m_store.Execute("COMMIT");
    // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

std::optional<std::string> ServerStore::Meta(std::string_view key) {
    const std::optional<Value> value = QueryValue("SELECT value FROM meta WHERE key = ?", {std::string(key)});
    if (!value) return std::nullopt;
    return AsText(*value);
}

void ServerStore::SetMeta(std::string_view key, std::string_view value) {
    Query("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
          {std::string(key), std::string(value)});
}

int64_t ServerStore::AsInt(const Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    // Cuts the fraction off: 2.9 gives 2 and -2.9 gives -2. NULL and text give 0, even the text
    // "12".
    if (const auto* real = std::get_if<double>(&value)) return int64_t(*real);
    return 0;
}

// Integers are written in decimal; NULL and doubles give empty text.
std::string ServerStore::AsText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    return {};
}
