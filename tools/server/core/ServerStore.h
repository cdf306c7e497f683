#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

/// The server's state: one SQLite file, or memory for a test. Values always go in as bound parameters, never as
/// part of the SQL. Not thread-safe: the server calls it from one request at a time.
class ServerStore {
public:
    using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;
    using Row = std::vector<Value>;

    /// An empty path keeps everything in memory. Throws std::runtime_error if the file cannot be opened.
    explicit ServerStore(const std::filesystem::path& file = {});
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    /// Runs statements without parameters, such as a module's schema. Throws on an error.
    void Execute(std::string_view sql);
    /// Runs one statement with `?` parameters and gives its rows. Throws on an error.
    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& parameters = {});
    /// The first column of the first row, if there is a row.
    std::optional<Value> QueryValue(std::string_view sql, const std::vector<Value>& parameters = {});
    /// The same, for a row that must be there. Throws std::runtime_error if it is not.
    Value QueryRequired(std::string_view sql, const std::vector<Value>& parameters = {});
    int64_t Changes() const;

    /// Several statements that land together or not at all.
    class Transaction {
    public:
        explicit Transaction(ServerStore& store);
        ~Transaction();
        void Commit();

    private:
        ServerStore& m_store;
        bool m_done = false;
    };

    /// A small key-value table for settings of the server itself.
    std::optional<std::string> Meta(std::string_view key);
    void SetMeta(std::string_view key, std::string_view value);

    static int64_t AsInt(const Value& value);
    static std::string AsText(const Value& value);

private:
    [[noreturn]] void Fail(std::string_view doing) const;

    sqlite3* m_database = nullptr;
};
