/*
 * Backs the debug options for consent, region, save data and clock. SaveTimeMod writes a time
 * offset to a file, and CheckForStartupTimeMod reads it back into m_timeOffset, deleting the file
 * if it was marked for clearing. The time functions need a game instance, through which they reach
 * the file manager, and change nothing without one.
 */
#include "framework/debug/DebugOptionsOrvex.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"

std::string DebugOptionsOrvex::ConsentOptions::AppliedConsentState() {
    using namespace GameQueryKeys::Consent;
    // Returns a string literal, so the pointers kept below stay valid.
    const auto ask = [](const char* query) {
        return GameOrvex::FeatureManager().QueryCustomGameData<bool>(query) ? "True" : "False";
    };
    try {
        // The three queries succeed or fail together: if one throws, the caller gets UNAVAILABLE
        // and no partial text.
        const char* child = ask(IsChildTreated);
        const char* tracking = ask(HasTrackingConsent);
        return fmt::format("IsChildTreated: {}\nHas Tracking Consent: {}\nHas Targetted Ads Consent: {}", child,
                           tracking, ask(HasTargettedAdsConsent));
    } catch (const std::exception&) {
        return UNAVAILABLE;
    }
}

std::string DebugOptionsOrvex::LeagueOptions::DeviceRegion() {
    // The device is asked only while the platform runs; otherwise the region is empty.
    return Platform::IsRunning() ? Platform::Device().Region() : "";
}

void DebugOptionsOrvex::Core::ClearSave() {
    Platform::Preferences().DeleteAll();
    // Set only once DeleteAll has returned, so an exception from it would leave the flag as it
    // was.
    m_clearingSave = true;
}

void DebugOptionsOrvex::TimeOptions::SaveTimeMod(float offset, bool clearOnNextStart) {
    if (!GameOrvex::InstanceOrvex()) return;
    GameOrvex::FileManager().SaveFile(DEBUG_DATA_FILESTORE, DebugTimeData::DEBUG_FILE_NAME,
                                      Records::ToJson(DebugTimeData{offset, clearOnNextStart}));
}

void DebugOptionsOrvex::TimeOptions::CheckForStartupTimeMod() {
    const auto trace = [](const char* step) { Logging::LogIfDebug("DebugOptionsOrvex: {}", step); };
    trace("CheckForStartupTimeMod");
    if (!GameOrvex::InstanceOrvex()) return trace("CheckForStartupTimeMod, no active FileManager, skipping");

    trace("Checking for debug file timeDebug in debugData file store");
    const Orvex::FileManager& files = GameOrvex::FileManager();
    if (!files.HasFile(DEBUG_DATA_FILESTORE, DebugTimeData::DEBUG_FILE_NAME))
        return trace("no timeDebug found. skipping");

    trace("timeDebug found loading");
    const auto text = files.LoadFile<std::string>(DEBUG_DATA_FILESTORE, DebugTimeData::DEBUG_FILE_NAME);
    // A failed load and an empty file end the same way, with the present offset kept.
    if (!text || text->empty()) return trace("timeDebug is not valid json skipping");

    trace("serialising debug time data");
    std::string error;
    // Parsed here only for the error text. The result is dropped, and FromJson starts again from
    // the same string.
    if (!Json::Parse(*text, &error)) return Logging::LogError("TimeOptions: failed to load DebugTimeData. {}", error);
    const std::optional<DebugTimeData> data = Records::FromJson<DebugTimeData>(*text);
    // Reached by text that is sound JSON but does not fit the record.
    if (!data) return Logging::LogError("DebugOptionsOrvex: json from timeDebug is not a valid DebugTimeData");

    // The record is already in memory, so deleting the file does not lose it. An offset of 60 with
    // the flag set is applied now and has no file to come from at the next start. Text that failed
    // above has already returned, so its file stays.
    if (data->clearOnNextStart) {
        trace("tome mod set to clearOnNextStart, clearing time mod data");
        ClearStartupTimeModification();
    }
    Logging::LogIfDebug("DebugOptionsOrvex: applying time offset of {} seconds", data->startupTimeOffset);
    m_timeOffset = data->startupTimeOffset;
}

void DebugOptionsOrvex::TimeOptions::ClearStartupTimeModification() {
    if (!GameOrvex::InstanceOrvex()) return;
    GameOrvex::FileManager().DeleteFile(DEBUG_DATA_FILESTORE, DebugTimeData::DEBUG_FILE_NAME);
}
