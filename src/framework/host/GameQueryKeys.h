#pragma once

/// The names of the game queries, each with the exact type of its answer.
namespace GameQueryKeys {

namespace General {
/// BoolEventArgs.
inline constexpr const char* IsInGame = "IsInGame";
}  // namespace General

namespace Cloud {
/// std::string, for CloudSaveDataArgs.
inline constexpr const char* ProgressDescription = "ProgressDescription";
/// Likewise.
inline constexpr const char* ConflictDescription = "ConflictDescription";
/// Likewise.
inline constexpr const char* CloudSaveBody = "CloudSaveDescription";
/// shared_ptr<CloudSaveData>, for StringEventArgs.
inline constexpr const char* DeserialiseCloudSaveData = "DeserialiseCloudSaveData";
/// shared_ptr<CloudSaveData>, for TimestampEventArgs.
inline constexpr const char* BuildCloudSaveData = "BuildCloudSaveData";
/// bool.
inline constexpr const char* IsReadyForCloudSave = "IsReadyForCloudSave";
/// bool.
inline constexpr const char* ShouldRestoreLastSave = "ShouldRestoreLastSave";
/// Never answered.
inline constexpr const char* AccountSaveKey = "AccountSaveKey";
/// std::string.
inline constexpr const char* CloudUserId = "CloudUserId";
}  // namespace Cloud

namespace Ads {
/// The consent feature's flags.
inline constexpr const char* AdLimiting = "AdLimiting";
}  // namespace Ads

namespace Consent {
/// bool.
inline constexpr const char* IsChildTreated = "IsChildTreated";
/// bool.
inline constexpr const char* HasTrackingConsent = "HasTrackingConsent";
/// bool.
inline constexpr const char* HasTargettedAdsConsent = "HasTargettedAdsConsent";
}  // namespace Consent

namespace Analytics {
/// bool.
inline constexpr const char* IsTrackingAllowed = "IsTrackingAllowed";
/// std::string.
inline constexpr const char* TrackingVendorId = "TrackingVendorId";
}  // namespace Analytics

namespace Leagues {
/// std::string.
inline constexpr const char* LeagueId = "LeagueId";
}  // namespace Leagues

}  // namespace GameQueryKeys
