#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

/// Integers, floats and texts by key, kept in one SQLite file that only its owner can read. Changes stay in memory
/// until Flush, which writes all of them or none. A key that is absent, or holds another type, reads as the fallback.
/// Main thread only.
class PreferenceStore {
public:
    /// Reads the file, creating it if need be. A corrupt one is moved aside and the store starts empty. Any other
    /// failure throws, because starting empty would later overwrite a save that is only out of reach for now.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool HasKey(const std::string& key) const { return m_values.contains(key); }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// On failure logs an error, keeps the changes for the next flush and returns false.
    bool Flush();
    bool HasUnflushedChanges() const { return !m_changedKeys.empty(); }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, const T& fallback) const;
    void Set(const std::string& key, Value value);
    void Load();
    void WriteChanges();
    void SetCorruptFileAside(const std::string& reason);

    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
    std::set<std::string> m_changedKeys;
};
