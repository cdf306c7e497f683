/*
 * Gives cloud records their saved fields, their comparison and the checks that decide whether a
 * read record is accepted. The hash is computed over the same text that is saved, so a field named
 * in Describe takes part in both. The two refusal helpers hand their verdict back as a bool, after
 * logging a refusal.
 */
#include "services/cloudsave/CloudSaveData.h"

#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "services/cloudsave/CloudSaveTimes.h"

void CloudSaveData::Describe(Fields& fields) {
    fields("recordId", recordId);
    fields("version", version);
    fields("created", created);
    fields("conflictResolved", conflictResolved);
    fields("timestamp", timestamp);
    fields("userInfo", userInfo);
    fields("stats", stats);
    fields("leagueId", leagueId);
    fields("leagueDisplayName", leagueDisplayName);
}

std::string CloudSaveData::GetSaveTimeString() const { return CloudSaveTimes::ShortDateTime(GetSaveTime()); }

DateTime CloudSaveData::GetSaveTime() const { return CloudSaveTimes::FromMillis(timestamp); }

int CloudSaveData::CalculateHash() {
    m_hash = 0;
    // FNV-1a: the same text gives the same hash on every device.
    uint32_t hash = 2166136261u;
    for (const unsigned char c : ToSaveFormat()) {
        hash ^= c;
        hash *= 16777619u;
    }
    m_hash = static_cast<int>(hash);
    return m_hash;
}

bool CloudSaveData::CompareCloudData(CloudSaveData& a, CloudSaveData& b) {
    // Both hashes are computed afresh, so edits made since an earlier call count.
    return a.CalculateHash() == b.CalculateHash() && a.timestamp == b.timestamp;
}

bool CloudSaveData::HasTimeInRange(const CloudSaveData& record) {
    if (ExtensionsTime::IsServerDate(record.timestamp)) return true;
    Logging::LogError("CloudSaveData: the record '{}' is refused: its save time {} is out of range", record.recordId,
                      record.timestamp);
    return false;
}

bool CloudSaveData::IsWhole(bool whole, const CloudSaveData& record) {
    if (!whole) {
        Logging::LogError(
            "CloudSaveData: the record '{}' is refused: it does not read whole, or holds what no play leaves",
            record.recordId);
    }
    return whole;
}

std::optional<std::string> CloudSaveData::FindOldUserId(const std::string& json) {
    // Matches only a block whose sole field is uid: {"userInfo":{"uid":"abc"}} gives abc, while a
    // block with a second field after it gives nothing. Static, so the pattern is compiled once.
    static const std::regex OLD_USER_BLOCK(R"re("userInfo"\s*:\s*\{\s*"uid"\s*:\s*"(.*?)"\s*\})re");
    std::smatch match;
    if (!std::regex_search(json, match, OLD_USER_BLOCK)) return std::nullopt;
    return match[1].str();
}
