/*
 * Keeps what the device knows about its cloud record: its identity, the time of the last save and
 * the accounts linked to it. The id and creation time are filled in on first request and then stay
 * the same until a restore replaces both. Describe names the fields that persist.
 */
#include "services/cloudsave/CloudSaveState.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "services/cloudsave/CloudSaveTimes.h"

void CloudSaveState::Describe(Fields& fields) {
    fields("lastCloudSave", lastCloudSave);
    fields("numWarnings", numWarnings);
    fields("promptedToRestore", promptedToRestore);
    fields("hasRestored", hasRestored);
    fields("currentRecordId", currentRecordId);
    fields("currentCreatedTime", currentCreatedTime);
}

std::string CloudSaveState::CreateNewCustomRecordId() {
    std::string id = Platform::NewUuid();
    Log::Info("CloudSaveState: Generating New Custom Id {}", id);
    return id;
}

// Asking changes the state: IsFreshRecord is true before the first call and false after it, so
// test for a fresh record before asking for the id.
const std::string& CloudSaveState::GetCurrentRecordId() {
    if (currentRecordId.empty()) currentRecordId = CreateNewCustomRecordId();
    return currentRecordId;
}

// A negative time means unset. A first call with 1000 stores and returns 1000; a later call with
// 2000 still returns 1000.
int64_t CloudSaveState::GetCurrentCreatedTime(int64_t now) {
    if (currentCreatedTime < 0) currentCreatedTime = now;
    return currentCreatedTime;
}

TimeSpan CloudSaveState::GetTimeSinceLastSave(DateTime now) const { return now - GetTimeOfLastSave(); }

// Before any save this converts -1, a moment just before 1970, so check HasSaved before trusting
// the result or the time span built on it.
DateTime CloudSaveState::GetTimeOfLastSave() const { return CloudSaveTimes::FromMillis(lastCloudSave); }

// Takes over the restored record's id and creation time, so that GetCurrentRecordId goes on naming
// that record instead of making a new one.
void CloudSaveState::OnCloudRestored(const std::string& recordId, int64_t now, int64_t createdTime) {
    currentRecordId = recordId;
    currentCreatedTime = createdTime;
    lastCloudSave = now;
    numWarnings = 0;
    hasRestored = true;
}

CloudAccountLink& CloudSaveState::LinkTo(const std::string& linkType, const std::string& accountId) {
    Log::Info("CloudSaveState: Linking {} to current record [{}]. {}", linkType, currentRecordId, accountId);
    // A link that already exists keeps its account id, so a different account of the same type
    // needs UnLink first. The returned reference points into the map and holds until that entry is
    // erased.
    auto [link, made] = m_accountLinks.try_emplace(linkType);
    if (made) link->second.accoutId = accountId;
    return link->second;
}

void CloudSaveState::UnLink(const std::string& linkType) {
    if (m_accountLinks.erase(linkType)) {
        Log::Info("CloudSaveState: Unlinking {} from current account [{}]", linkType, currentRecordId);
    } else {
        Log::Info("CloudSaveState: Unlink not required, {} not currently linked to record [{}]", linkType,
                  currentRecordId);
    }
}

std::string CloudAccountLink::GetCustomProperty(const std::string& key, const std::string& defaultValue) const {
    const auto found = m_customProperties.find(key);
    return found == m_customProperties.end() ? defaultValue : found->second;
}

namespace LinkExtentions {

CloudAccountLink* LinkFacebook(CloudSaveState& state, const std::string& facebookId, const std::string& name) {
    CloudAccountLink& link = state.LinkTo("facebook", facebookId);
    link.SetCustomProperty("name", name);
    return &link;
}

}  // namespace LinkExtentions
