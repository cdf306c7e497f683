/*
 * Names the fields of the league server's requests and answers, and checks answers for dates and
 * table sizes out of range. A derived Describe calls its base's first, so the shared fields come
 * before its own. OutOfRange is layered likewise: the login, XP and table answers run
 * ResponseGameBase's check and look at their own table only when that finds nothing.
 */
#include "leagues/records/LeagueRequests.h"

#include <fmt/format.h>

#include "foundation/extensions/ExtensionsTime.h"

#include "engine/core/Fields.h"

void ProfileData::Describe(Fields& fields) {
    fields("displayName", displayName);
    fields("flag", flag);
    fields("customData", customData);
    fields("lang", lang);
    fields("consentFlags", consentFlags);
}

void RequestBase::Describe(Fields& fields) {
    fields("v", v);
    fields("req", req);
    fields("user", user);
    fields("token", token);
}

void ResponseBase::Describe(Fields& fields) { fields("v", v); }

namespace {

/// More rows than any league holds.
constexpr size_t MOST_TABLE_ROWS = 1000;

}  // namespace

// The date is tested before the size and only the first finding is reported; 1000 rows still pass,
// 1001 do not. Each message has to begin with "the ", because ResponseGameBase::OutOfRange cuts
// off those four characters.
std::string TableOutOfRange(const LeagueTableData& table) {
    if (!ExtensionsTime::IsServerDate(table.endTime)) return fmt::format("the table ends at {}", table.endTime);
    if (table.rows.size() > MOST_TABLE_ROWS) return fmt::format("the table has {} rows", table.rows.size());
    return {};
}

std::string ResponseGameBase::OutOfRange() const {
    if (!ExtensionsTime::IsServerDate(serverDate)) return fmt::format("the server's date is {}", serverDate);
    for (const LeagueResultData& result : results) {
        // For example, "the table has 1200 rows" becomes "a result's final table has 1200 rows".
        if (std::string why = TableOutOfRange(result.finalTable); !why.empty())
            return "a result's final " + why.substr(4);
    }
    return {};
}

void ResponseGameBase::Describe(Fields& fields) {
    ResponseBase::Describe(fields);
    fields("serverDate", serverDate);
    fields("sync", sync);
    fields("results", results);
}

void RequestLogin::Describe(Fields& fields) {
    RequestBase::Describe(fields);
    fields("clientAuthInfo", clientAuthInfo);
    fields("appVer", appVer);
}

void RequestLogin::Response::Describe(Fields& fields) {
    ResponseGameBase::Describe(fields);
    fields("user", user);
    fields("table", table);
    fields("maxEventRetries", maxEventRetries);
    fields("token", token);
    fields("xpEventsPosted", xpEventsPosted);
}

// Going through RequestLogin's version rather than RequestBase's keeps clientAuthInfo and appVer
// in a registration.
void RequestRegisterPlayer::Describe(Fields& fields) {
    RequestLogin::Describe(fields);
    fields("profile", profile);
}

void RequestSetProfileInfo::Describe(Fields& fields) {
    RequestBase::Describe(fields);
    fields("profile", profile);
}

void RequestSetProfileInfo::Response::Describe(Fields& fields) {
    ResponseGameBase::Describe(fields);
    fields("user", user);
}

void RequestAddXp::Describe(Fields& fields) {
    RequestBase::Describe(fields);
    fields("xpEvents", xpEvents);
}

void RequestAddXp::Response::Describe(Fields& fields) {
    ResponseGameBase::Describe(fields);
    fields("table", table);
    fields("xpEventsPosted", xpEventsPosted);
}

void RequestGetLeagueTable::Response::Describe(Fields& fields) {
    ResponseGameBase::Describe(fields);
    fields("table", table);
}

// This answer has no table of its own, so it relies on the inherited range check, which covers the
// server's date and the results' final tables.
void RequestGetLeagueInfo::Response::Describe(Fields& fields) {
    ResponseGameBase::Describe(fields);
    fields("profiles", profiles);
    fields("info", info);
}

void RequestReportPlayer::Describe(Fields& fields) {
    RequestBase::Describe(fields);
    fields("targetUserId", targetUserId);
    fields("displayedName", displayedName);
}
