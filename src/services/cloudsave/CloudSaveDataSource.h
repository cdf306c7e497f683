#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

/// Where cloud records are kept: the saved games of the signed-in account. Each answer comes once, on the main
/// thread, never inside the call.
class CloudSaveDataSource {
public:
    virtual ~CloudSaveDataSource() = default;

    /// Lists the account's saved games; answers whether that worked.
    virtual void SyncData(Action<bool> onSyncResult) = 0;
    /// The names found by the last listing that worked.
    virtual std::vector<std::string> GetSaveGames() const = 0;
    /// Answers, when asked, whether the write reached the service.
    virtual void SaveFile(const std::string& key, const std::string& data, const std::string& description,
                          Action<bool> onWritten = {}) = 0;
    /// Answers the text, or nothing on any failure.
    virtual void LoadSaveData(const std::string& key, Action<std::optional<std::string>> onSaveLoaded) = 0;
    virtual void RemoveSaveData(const std::string& key) = 0;
    /// The most recently modified saved game of the last listing that worked.
    virtual std::optional<std::string> GetLastSavedRecordId() const = 0;
};
