#include "leagues/records/LeagueRequests.h"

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
