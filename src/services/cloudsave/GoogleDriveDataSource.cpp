/*
 * Stores each cloud record as a saved game named by its record id. SyncData fetches the list, and
 * OnSaveGamesFetched keeps it along with the newest entry; the list queries and RemoveSaveData
 * work from that copy, so they know only what a sync has found. Loading and saving do not need the
 * list: both open the game by name through OpenWithAction and then read or commit its bytes.
 * Outcomes arrive through callbacks, with a failure given as false or as no value.
 */
#include "services/cloudsave/GoogleDriveDataSource.h"

#include "engine/core/Log.h"
#include "engine/core/Utf.h"

using Status = GamesService::Status;
using SavedGame = GamesService::SavedGame;

std::string GoogleDriveDataSource::EncodeUtf16(const std::string& utf8) {
    std::string bytes;
    for (const char16_t unit : Utf::ToUtf16(utf8)) {
        // The low byte goes first whatever the machine's own byte order: "A", 0x0041, becomes 41
        // 00. A character outside the basic plane takes two units and so four bytes.
        bytes.push_back(static_cast<char>(unit & 0xff));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::optional<std::string> GoogleDriveDataSource::DecodeUtf16(const std::string& bytes) {
    // An odd count cannot be made of whole 16-bit units. Zero bytes pass this test.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // The casts to unsigned char prevent sign extension. Bytes E9 00 must give 0x00E9; a
        // signed E9 would widen to 0xFFE9 and overwrite the high byte.
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return Utf::FromUtf16(units);
}

void GoogleDriveDataSource::SyncData(Action<bool> onSyncResult) {
    const Action<Status, const std::vector<SavedGame>&> fetched{
        this, [this, onSyncResult](Status status, const std::vector<SavedGame>& games) {
            // The list is stored before onSyncResult runs, so a caller told of success can already
            // read the new names and the latest record.
            OnSaveGamesFetched(status, games);
            onSyncResult(status == Status::SUCCESS);
        }};
    m_service.FetchSavedGames([fetched](Status status, std::vector<SavedGame> games) { fetched(status, games); });
}

void GoogleDriveDataSource::OnSaveGamesFetched(Status status, std::vector<SavedGame> games) {
    // The old list goes whatever the status, but the latest record is reset only on success. After
    // a failed fetch GetSaveGames is therefore empty while GetLastSavedRecordId still gives the
    // earlier answer.
    m_availableSaveGames.reset();
    if (status == Status::SUCCESS) {
        m_lastSavedRecord.reset();
        int64_t latest = INT64_MIN;
        Log::Info("{0}: Found {1} save games", "CloudSaveProviderGoogleDrive", games.size());
        // Times 40, 90, 90 pick index 1: 40 is taken because nothing is held yet, 90 beats it, and
        // the second 90 is not greater.
        for (size_t i = 0; i < games.size(); ++i) {
            Log::Info("{0}: Found save {1} [{2}]", "CloudSaveProviderGoogleDrive", games[i].name, i);
            // Of equal times the first listed wins.
            if (!m_lastSavedRecord || games[i].lastModified > latest) {
                latest = games[i].lastModified;
                m_lastSavedRecord = games[i];
            }
        }
        if (m_lastSavedRecord) {
            Log::Info("CloudSaveProviderGoogleDrive: Found last saved record {}", m_lastSavedRecord->name);
        }
        // Moved last, since the loop above still reads games. The latest record is a copy of its
        // own and does not point into this list.
        m_availableSaveGames = std::move(games);
    } else if (status == Status::TIMEOUT || status == Status::AUTHENTICATION_ERROR) {
        Log::Warning("{0}: {1} returned with non critial error {2}", "CloudSaveProviderGoogleDrive",
                     "OnSaveGamesFetched", StatusName(status));
    } else {
        Log::Error("{0}: {1} returned with error status {2}", "CloudSaveProviderGoogleDrive", "OnSaveGamesFetched",
                   StatusName(status));
    }
}

// Gives an empty result both when no list is held and when the list has no games, so it cannot
// tell a failed sync from an account without saves.
std::vector<std::string> GoogleDriveDataSource::GetSaveGames() const {
    std::vector<std::string> names;
    if (m_availableSaveGames) {
        for (const SavedGame& game : *m_availableSaveGames) names.push_back(game.name);
    }
    return names;
}

std::optional<std::string> GoogleDriveDataSource::GetLastSavedRecordId() const {
    if (!m_lastSavedRecord) return std::nullopt;
    return m_lastSavedRecord->name;
}

void GoogleDriveDataSource::OpenWithAction(const std::string& key, OpenAction action) {
    try {
        m_service.OpenSavedGame(key, [key, action](Status status, std::optional<SavedGame> game) {
            if (status != Status::SUCCESS) Log::Warning("CloudSaveDataSource: failed to open file with key {}", key);
            action(status, std::move(game));
        });
    } catch (const std::exception& error) {
        Log::Error("CloudSaveDataSource: failed to open file due to exception: {}", error.what());
        // An exception from the service becomes an ordinary ERROR answer without a game, so
        // callers handle it in the same branch as a failed open.
        action(Status::ERROR, std::nullopt);
    }
}

// The callback can get three kinds of answer. No value means the record could not be read, or the
// key was empty; an empty string means it was read but holds nothing; anything else is the
// record's text, or its raw bytes when they do not decode.
void GoogleDriveDataSource::LoadSaveData(const std::string& key, Action<std::optional<std::string>> onSaveLoaded) {
    if (key.empty()) {
        onSaveLoaded(std::nullopt);
        return;
    }
    // The callbacks capture the service rather than this object, so a load that finishes after the
    // data source is gone does not touch it. SaveFile does the same.
    GamesService* service = &m_service;
    OpenWithAction(key, [service, onSaveLoaded](Status status, std::optional<SavedGame> game) {
        if (status != Status::SUCCESS || !game) {
            Log::Warning("{0}: Failed to {1} with status {2}", "GoogleDriveDataSource", "LoadSaveData",
                         StatusName(status));
            onSaveLoaded(std::nullopt);
            return;
        }
        service->ReadSavedGame(*game, [onSaveLoaded](Status readStatus, std::string bytes) {
            if (readStatus != Status::SUCCESS) {
                Log::Warning("GoogleDriveDataSource: Error reading game data: {}", StatusName(readStatus));
                onSaveLoaded(std::nullopt);
                return;
            }
            const std::optional<std::string> text = DecodeUtf16(bytes);
            if (!text) {
                // The copy was read, and holds no text: it is damaged, not unread. It goes on as it is, to be found
                // no record, as a text that does not parse is; so the good copy here is kept and saved over it, rather
                // than the damaged one being guarded as a copy that might be newer, with no save to it ever again.
                Log::Warning("GoogleDriveDataSource: Error reading game data: not UTF-16 text");
                onSaveLoaded(bytes);
                return;
            }
            Log::Info("GoogleDriveDataSource: {}", text->empty() ? "None" : *text);
            if (text->empty())
                Log::Error("GoogleDriveDataSource: snapshot.snapshotData is null. Probably no save there.");
            else
                Log::Info("GoogleDriveDataSource: onSaveLoaded triggered");
            onSaveLoaded(text);
        });
    });
}

// The record counts as written only when the commit succeeds; a successful open is not enough. The
// stored list is not changed, so a record saved for the first time appears in GetSaveGames only
// after another sync.
void GoogleDriveDataSource::SaveFile(const std::string& key, const std::string& data, const std::string& description,
                                     Action<bool> onWritten) {
    // Encoded up front and captured by value, because data is a reference that may no longer be
    // valid when the open is answered.
    const std::string bytes = EncodeUtf16(data);
    GamesService* service = &m_service;
    OpenWithAction(key, [service, bytes, description, onWritten](Status status, std::optional<SavedGame> game) {
        if (status != Status::SUCCESS || !game) {
            onWritten(false);
            return;
        }
        Log::Info("Saving to {}", game->name);
        service->CommitSavedGame(*game, description, bytes,
                                 [description, onWritten](Status commitStatus, std::optional<SavedGame>) {
                                     if (commitStatus == Status::SUCCESS)
                                         Log::Info("Game {} written", description);
                                     else
                                         Log::Warning("Error saving game: {}", StatusName(commitStatus));
                                     onWritten(commitStatus == Status::SUCCESS);
                                 });
    });
}

// Deleting needs the saved game's own entry from the list, not just its name, so without a list or
// a matching name nothing happens.
void GoogleDriveDataSource::RemoveSaveData(const std::string& key) {
    if (!m_availableSaveGames) return;
    for (auto game = m_availableSaveGames->begin(); game != m_availableSaveGames->end(); ++game) {
        if (game->name == key) {
            m_service.DeleteSavedGame(*game);
            // Must follow the delete, which still reads the entry. Erasing invalidates the
            // iterator, so the loop has to be left at once.
            m_availableSaveGames->erase(game);
            return;
        }
    }
}
