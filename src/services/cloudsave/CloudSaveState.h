#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/save/StateSaveBase.h"

/// Another account tied to the current cloud record, such as a social login.
struct CloudAccountLink {
    std::string accoutId;
    std::map<std::string, std::string> m_customProperties;

    std::string GetCustomProperty(const std::string& key, const std::string& defaultValue = {}) const;
    void SetCustomProperty(const std::string& key, const std::string& value) { m_customProperties[key] = value; }
    bool IsEqual(const CloudAccountLink& other) const {
        return accoutId == other.accoutId && m_customProperties == other.m_customProperties;
    }
    CloudAccountLink Copy() const { return *this; }
};

/// What the cloud save remembers on this device: the current record, when it last reached the cloud, and whether the
/// player has been offered a restore or warned about being signed out.
struct CloudSaveState : StateSaveBase {
    void Describe(Fields& fields) override;

    bool HasSaved() const { return lastCloudSave >= 0; }
    void UpdateLastSaveTimestamp(int64_t t) {
        lastCloudSave = t;
        numWarnings = 0;
    }
    bool IsFreshRecord() const { return currentRecordId.empty(); }
    /// Makes the record's id on first asking.
    const std::string& GetCurrentRecordId();
    int64_t GetCurrentCreatedTime(int64_t now);
    TimeSpan GetTimeSinceLastSave(DateTime now) const;
    int64_t GetLastSaveTimestamp() const { return lastCloudSave; }
    bool CompareTimeStampEqual(int64_t other) const { return lastCloudSave == other; }
    DateTime GetTimeOfLastSave() const;
    void RegisterRestorePrompt() { promptedToRestore = true; }
    void RegisterWarningPrompt() { ++numWarnings; }
    bool HasRestored() const { return hasRestored; }
    bool HasBeenPromptedToRestore() const { return promptedToRestore; }
    bool HasDoneWarningPrompt() const { return numWarnings > 0; }
    void OnCloudRestored(const std::string& recordId, int64_t now, int64_t createdTime);

    bool IsLinkedTo(const std::string& linkType) const { return m_accountLinks.contains(linkType); }
    CloudAccountLink& LinkTo(const std::string& linkType, const std::string& accountId);
    void UnLink(const std::string& linkType);

    static std::string CreateNewCustomRecordId();

    int64_t lastCloudSave = -1;  ///< -1: never.
    int numWarnings = 0;
    bool promptedToRestore = false;
    bool hasRestored = false;
    std::string currentRecordId;
    int64_t currentCreatedTime = -1;
    std::map<std::string, CloudAccountLink> m_accountLinks;  ///< In memory only.
};

/// Ties social accounts to the current cloud record.
namespace LinkExtentions {

/// Links "facebook", with the player's name as its property "name".
CloudAccountLink* LinkFacebook(CloudSaveState& state, const std::string& facebookId, const std::string& name);

}  // namespace LinkExtentions
