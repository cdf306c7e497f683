#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/StateSaveBase.h"
#include "leagues/records/LeagueRecords.h"

/// The league's saved record, "weeklyLeague": who the player is on the league server, how far their XP events have
/// got, the finished week they have not seen yet, the players they reported and the XP waiting to be sent.
struct WeeklyLeagueManagerState : StateSaveBase {
    static constexpr const char* SAVE_KEY = "weeklyLeague";
    static constexpr int INCOMPATIBLE_VERSION_NONE = 0;

    /// XP events that could not be sent yet, in ascending generation.
    struct AddXpEventCache {
        void Describe(Fields& fields);

        std::vector<XpEventData> events;
    };

    struct PendingResult {
        void Describe(Fields& fields);

        std::string userId;                    ///< Whose result it is.
        std::vector<LeagueResultData> result;  ///< Empty, or the one result.
    };

    struct BanRecord {
        void Describe(Fields& fields);

        std::string id;  ///< A player the local player reported.
        int n = 0;       ///< How often.
    };

    void Describe(Fields& fields) override;
    /// Writes the scrambled cache into `m_xpEventCacheData`.
    void OnBeforeSave() override;

    /// The cache, decoded on first use with the saved user id; null when there is none. A text that does not
    /// decode with this id is dropped.
    AddXpEventCache* XpEventCache();
    AddXpEventCache& CreateXpEventCache();
    void ClearXpEventCache();

    /// Every 16-bit unit of the text XORed with the key; the same call undoes it. Lone surrogates survive the trip.
    static std::string SimpleEncryptDecrypt(const std::string& text, uint32_t key);
    /// The scrambling key of a user id.
    static uint32_t GetKey(const std::string& userId);
    static std::string Encrypt(const AddXpEventCache& cache, const std::string& userId);
    static std::optional<AddXpEventCache> FromEncryptedData(const std::string& text, const std::string& userId);

    std::string m_currentUserId;  ///< Empty: not registered.
    std::string m_currentToken;   ///< The access token.
    int m_xpEventSent = 0;        ///< Generation of the last XP event made.
    int m_xpEventsConfirmed = 0;  ///< The last generation the server counted.
    int m_failedXpSends = 0;
    ServerSyncData m_appliedServerSync;
    int m_incompVerNumber = INCOMPATIBLE_VERSION_NONE;  ///< The app version the server refused.
    bool m_authFailure = false;
    int64_t m_autoRegRetryTime = 0;  ///< Device local time in ms before which no automatic sign-up starts.
    int m_killSwitch = 0;            ///< 0 off, 1 on and not acknowledged, 2 on and acknowledged.
    PendingResult m_pendingResult;
    std::vector<BanRecord> m_banRecords;
    std::string m_localDisplayName;
    std::string m_xpEventCacheData;  ///< The scrambled cache.

private:
    std::optional<AddXpEventCache> m_decodedCache;
};
