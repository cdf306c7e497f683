#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/games/GamesService.h"
#include "services/cloudsave/CloudSaveDataSource.h"

/// Cloud records as saved games of the platform's games service, each named by its record id and holding its JSON
/// as UTF-16 little-endian bytes.
class GoogleDriveDataSource : public CloudSaveDataSource, public Tracked {
public:
    explicit GoogleDriveDataSource(GamesService& service) : m_service(service) {}

    void SyncData(Action<bool> onSyncResult) override;
    std::vector<std::string> GetSaveGames() const override;
    void SaveFile(const std::string& key, const std::string& data, const std::string& description,
                  Action<bool> onWritten = {}) override;
    void LoadSaveData(const std::string& key, Action<std::optional<std::string>> onSaveLoaded) override;
    void RemoveSaveData(const std::string& key) override;
    std::optional<std::string> GetLastSavedRecordId() const override;

    static std::string EncodeUtf16(const std::string& utf8);
    /// Nothing when the bytes are no UTF-16 text.
    static std::optional<std::string> DecodeUtf16(const std::string& bytes);

private:
    using OpenAction = std::function<void(GamesService::Status, std::optional<GamesService::SavedGame>)>;

    void OnSaveGamesFetched(GamesService::Status status, std::vector<GamesService::SavedGame> games);
    void OpenWithAction(const std::string& key, OpenAction action);

    GamesService& m_service;
    std::optional<std::vector<GamesService::SavedGame>> m_availableSaveGames;
    std::optional<GamesService::SavedGame> m_lastSavedRecord;
};
