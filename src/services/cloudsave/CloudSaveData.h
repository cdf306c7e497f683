#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/player/StatsSet.h"
#include "framework/player/UserInfo.h"
#include "framework/save/MergeType.h"
#include "framework/save/SavedText.h"

/// One cloud record: the player's progress as the games service's saved games keep it, and as the local cache keeps a
/// copy. The game derives its own record with the rest of the progress.
///
/// Times are milliseconds since 1970 of the saving device's own clock reading.
class CloudSaveData : public StateSaveBase {
public:
    void Describe(Fields& fields) override;

    /// Orders records, smallest first.
    virtual int GetSortValue() const = 0;
    virtual std::shared_ptr<CloudSaveData> Copy() const = 0;
    /// The save time as the saving device's clock read it, in the short date-and-time form.
    virtual std::string GetSaveTimeString() const;
    /// Whether the two copies of one record are close enough to count as the same progress.
    virtual bool ShouldIgnoreConflict(const CloudSaveData& fromCloud) const = 0;

    const std::string& UserId() const { return userInfo.guid; }
    std::string ToSaveFormat() const { return Records::ToJson(*this); }
    int CalculateHash();
    bool IsEqual(CloudSaveData& compare) { return CompareCloudData(*this, compare); }
    static bool CompareCloudData(CloudSaveData& a, CloudSaveData& b);
    DateTime GetSaveTime() const;

    /// Whether the record holds only what play can leave (no balance below zero, say).
    virtual bool IsSound() const { return true; }

    /// Reads a record of type T, taking the older form of the user block ({"uid": ...}) as well. A record that does not
    /// read whole (a field of the wrong kind or out of its range, or none of its fields at all), that is not sound, or
    /// whose save time the game cannot count with is refused, with a log line: read as far as it goes, it would offer
    /// or restore a purse or a collection emptied by the damage.
    template <class T>
    static std::shared_ptr<T> UpgradeAndDeserialise(const std::string& json) {
        auto record = std::make_shared<T>();
        if (!Records::Overwrite(json, *record)) return nullptr;
        *record = T{};
        if (!IsWhole(SavedText::ReadsWhole(json, *record) && record->IsSound(), *record) || !HasTimeInRange(*record))
            return nullptr;
        if (std::optional<std::string> oldId = FindOldUserId(json)) record->userInfo = UserInfoData(*oldId);
        return record;
    }

    std::string recordId;
    int version = 0;  ///< The game's version; TAG_FOR_DELETE marks a deleted record.
    int64_t created = 0;
    int64_t conflictResolved = 0;  ///< 0 when no resolution made this copy.
    int64_t timestamp = 0;
    UserInfoData userInfo;
    StatsSet stats;
    std::string leagueId;
    std::string leagueDisplayName;
    int m_hash = -1;  ///< Not written: it is always computed over the record as it stands.

private:
    static std::optional<std::string> FindOldUserId(const std::string& json);
    /// Gives `whole`, with a log line when it is false.
    static bool IsWhole(bool whole, const CloudSaveData& record);
    static bool HasTimeInRange(const CloudSaveData& record);
};

/// Travels with the cloud-save events and queries.
struct CloudSaveDataArgs : GameFeatureArgs {
    CloudSaveDataArgs() = default;
    explicit CloudSaveDataArgs(std::shared_ptr<CloudSaveData> cloudSave, MergeType mergeType = MergeType::ADDITIVE)
        : cloudSave(std::move(cloudSave)), mergeType(mergeType) {}

    std::shared_ptr<CloudSaveData> cloudSave;
    MergeType mergeType = MergeType::ADDITIVE;
};
