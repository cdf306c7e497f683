/*
 * Binds the fields of a server-sent event to their keys, checks its numbers and derives dates from
 * them. The start in milliseconds and the spans in seconds stay as they were sent; start and end
 * are worked out afresh at each call, so nothing has to be refreshed when a field changes. The
 * date getters do not test their input, so AreTimesInRange has to pass before their results mean
 * anything.
 */
#include "live/events/LiveEventDefinition.h"

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "live/events/LiveEventFeature.h"

REGISTER_TYPE(LiveEventSettings);

void LiveEventDefinition::AssetBundle::Describe(Fields& fields) {
    fields("url", url);
    fields("hash", hash);
    fields("crc", crc);
}

void LiveEventDefinition::Describe(Fields& fields) {
    fields("featureArt", featureArt);
    fields("icon", icon);
    fields("id", id);
    fields("shortSummary", shortSummary);
    fields("minVersion", minVersion);
    fields("overrideLevel", overrideLevel);
    fields("dateStart", dateStart);
    fields("announcePeriodSeconds", announcePeriodSeconds);
    fields("periodSeconds", periodSeconds);
    fields("cutoffSeconds", cutoffSeconds);
    fields("fixedDurationSeconds", fixedDurationSeconds);
    fields("useStandardTime", useStandardTime);
    fields("completion", completion);
    fields("showTimer", showTimer);
    fields("stringTable", stringTable);
    fields("bundleIos", bundleIos);
    fields("bundleAndroid", bundleAndroid);
    fields("assetCheck", assetCheck);
}

bool LiveEventDefinition::AreTimesInRange() const {
    using namespace ExtensionsTime;
    return IsServerDate(dateStart) && IsServerSpan(announcePeriodSeconds) && IsServerSpan(periodSeconds) &&
           IsServerSpan(cutoffSeconds) && IsServerSpan(fixedDurationSeconds);
}

DateTime LiveEventDefinition::GetStartDate() const { return ExtensionsTime::JsMillisecondsToDateTime(dateStart); }

DateTime LiveEventDefinition::GetEndDate() const {
    // The ints are widened before the subtraction, so it cannot overflow. A period of 3600 with a
    // cut-off of 600 ends 3000 seconds after the start.
    return GetStartDate().AddSeconds(double(periodSeconds) - double(cutoffSeconds));
}

bool LiveEventDefinition::AreAssetsDownloaded() const {
    if (!NeedsAssetBundle() || !bundleAndroid) return true;
    // The hash is the file's name, so a bundle sent with a new hash counts as missing even while
    // the old file is still stored.
    return GameOrvex::FileManager().HasFile(LiveEventFeature::EVENT_BUNDLE_FILE_STORE, bundleAndroid->hash);
}

std::string LiveEventDefinition::GetTitleBeforeActive() const {
    return stringTable ? stringTable->GetTranslation(TERM_TITLE) : StringTable::MiniTable().GetTranslation(TERM_TITLE);
}

int64_t LiveEventDefinition::EditorGetPeriodEndUTC() const {
    DateTime start = GetStartDate();
    // Only a wall-clock start is shifted to UTC; the cut-off plays no part here, unlike in
    // GetEndDate.
    if (!useStandardTime) start = start.ToUtc();
    return ExtensionsTime::ToJsMillis(start.AddSeconds(periodSeconds));
}

bool LiveEventDefinition::IsLaterThanNow(int64_t ms) { return ms > ExtensionsTime::ToJsMillis(WallClock::UtcNow()); }
