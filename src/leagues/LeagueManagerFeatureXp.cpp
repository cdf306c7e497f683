/*
 * Applies a run's XP to the local table at once, then sends the event to the server or holds it in
 * the saved cache. Events carry rising generation numbers, by which confirmed ones are dropped and
 * the rest kept in order. A table from the server replaces the local one, with the cached events
 * laid on top again. Answers also carry sync marks, which decide whether a newer table must be
 * fetched, and perhaps a finished week's result. That result stays saved until it is acknowledged,
 * and while a rollover waits for this, table and profile requests are held back.
 */
#include <algorithm>

#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/TimeManager.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/LeagueSettings.h"
#include "leagues/rules/TitleConfigBase.h"

namespace {

// Errors after which sent events are worth keeping. With other codes `OnAddXpError` drops them,
// since sending the same events again is not expected to help.
bool IsRetryable(RequestErrorCodes code) {
    return code == RequestErrorCodes::TIMEOUT || code == RequestErrorCodes::NETWORK_ERROR ||
           code == RequestErrorCodes::INTERNAL_SERVER_ERROR || code == RequestErrorCodes::SERVER_OVERLOADED ||
           code == RequestErrorCodes::TOKEN_EXPIRED;
}

}  // namespace

bool LeagueManagerFeature::HasCachedEvents() const {
    const auto* cache = m_state ? Saved().XpEventCache() : nullptr;
    return cache && !cache->events.empty();
}

// A `BUSY` server does not count here; only `OVERLOADED` or being offline puts new events into the
// cache.
bool LeagueManagerFeature::ShouldCacheEvents() const {
    return m_serverHealth == ServerHealth::OVERLOADED || !FeatureManager().IsGameOnline();
}

int LeagueManagerFeature::UserExperience() const {
    const LeagueStateRow* row = m_league ? m_league->GetLocalUserRow() : nullptr;
    return row ? row->Xp() : 0;
}

// Gives -1 without a table or without a row for the local player, otherwise the number of the
// row's `PromoStatus`.
int LeagueManagerFeature::GetLocalUserPromotionStatus() const {
    const LeagueStateRow* row = m_league ? m_league->GetLocalUserRow() : nullptr;
    if (!m_league) return -1;
    return row ? static_cast<int>(row->PromoStatus()) : -1;
}

// Turns negative once the end time has passed, so callers that show it must handle that.
TimeSpan LeagueManagerFeature::GetLeagueTimeRemaining() const {
    if (!m_league) return {};
    return m_league->EndTime() - WallClock::UtcNow();
}

// The placing is a zero-based index into two lists that may differ in length: with three ids and
// two counts, placing 2 has no prize. There are none until `RequestRefreshProfiles` has brought
// the league info.
std::optional<LeagueManagerFeature::LeaguePrize> LeagueManagerFeature::GetPrize(int leaguePlacing) const {
    if (!m_leagueInfo || leaguePlacing < 0) return std::nullopt;
    const auto placing = static_cast<size_t>(leaguePlacing);
    if (placing >= m_leagueInfo->rewardId.size() || placing >= m_leagueInfo->rewardCount.size()) return std::nullopt;
    return LeaguePrize{m_leagueInfo->rewardId[placing], m_leagueInfo->rewardCount[placing]};
}

// Recording XP.

void LeagueManagerFeature::RequestAddXp(const std::string& xpEventId, int scoreValue) {
    if (!IsLoggedIn()) {
        Logging::LogError("WeeklyLeague: Doing Request but not logged in");
        return;
    }
    // Read before the event is applied to the table, so that the change event can tell old from
    // new: 120 before and an event worth 30 give 120 and 150.
    const int xpPrev = UserExperience();
    const int xpMod = m_titleConfig->GetXpScore(xpEventId, scoreValue, UserStreak());
    WeeklyLeagueManagerState& saved = Saved();
    // The next number after the last one given out: 7 sent so far makes this event 8. It is stored
    // further down, once the event has been built and, if need be, cached.
    const int generation = saved.m_xpEventSent + 1;
    const XpEventData event =
        XpEventData::Create(xpEventId, scoreValue, generation, m_settings ? m_settings->XpChecksumKey() : "");
    AddLocalUserCachedXp(event, scoreValue, xpMod);

    auto change = std::make_shared<EventXpChange>();
    change->xpPrev = xpPrev;
    change->xpNow = xpPrev + xpMod;
    // A copy, so that later XP does not alter the table that the queued event shows.
    change->currSnapshot = m_league ? LeagueSnapshot::CreateAsCopy(this, *m_league) : nullptr;
    m_events.AddEvent(change);

    std::vector<XpEventData> toSend{event};
    // If older events wait, the new one joins them and the whole cache is sent, so that
    // generations go out in order: 5 and 6 waiting with a new 7 go as 5, 6, 7. `AddEventsToCache`
    // creates the cache if there is none, so the pointer read after it is valid.
    if (HasCachedEvents() || ShouldCacheEvents()) {
        AddEventsToCache(toSend);
        toSend = saved.XpEventCache()->events;
    }
    saved.m_xpEventSent = generation;
    // An event from an overloaded server's time waits in the cache for a better one.
    if (m_serverHealth != ServerHealth::OVERLOADED) SendRequestAddXp(toSend);
    SaveNow();
}

// Applies one event to the local table and the player's statistics, and queues a placing change
// only if the placing differs afterwards. Without a table it does nothing, the statistics
// included.
void LeagueManagerFeature::AddLocalUserCachedXp(const XpEventData& xpEvent, int xpRaw, int xpMod) {
    if (!m_league) return;
    const LeagueStateRow* before = m_league->GetLocalUserRow();
    // Taken out as plain numbers, since the table is about to change under the row. A player
    // without a row counts as index 0 and placing -1, so gaining a row with a real placing is a
    // change too.
    const int indexPrev = before ? before->Index() : 0;
    const int placingPrev = before ? before->Placing() : -1;
    const LeagueSnapshot::Ptr tablePrev = LeagueSnapshot::CreateAsCopy(this, *m_league);
    m_league->AddLocalUserCachedXp(xpEvent, xpRaw, xpMod);
    if (m_localUserProfile.IsValid()) {
        XpEventStats::AddExperienceEvent(m_localUserProfile.GetProfile().evStats, xpEvent.eventType, xpRaw, xpMod);
    }
    const LeagueStateRow* after = m_league->GetLocalUserRow();
    if (!after || after->Placing() == placingPrev) return;
    auto change = std::make_shared<EventPlacingChange>();
    change->indexPrev = indexPrev;
    change->indexNow = after->Index();
    change->placingPrev = placingPrev;
    change->placingNow = after->Placing();
    change->tablePrev = tablePrev;
    change->tableNow = LeagueSnapshot::CreateAsCopy(this, *m_league);
    m_events.AddEvent(change);
}

void LeagueManagerFeature::AddEventsToCache(const std::vector<XpEventData>& events) {
    WeeklyLeagueManagerState& saved = Saved();
    auto& cache = saved.CreateXpEventCache();
    for (const XpEventData& event : events) {
        // Skips what the server has already confirmed: with 6 confirmed, events 6 and 7 leave only
        // 7 in the cache, so a returned batch is not counted twice.
        if (event.generation > saved.m_xpEventsConfirmed) cache.events.push_back(event);
    }
    // Failed events come back after newer ones may have been cached: 8 waiting and 5 to 7
    // returning must end as 5, 6, 7, 8.
    std::ranges::stable_sort(cache.events, {}, &XpEventData::generation);
}

// The events come by value because `TriggerXpCacheSend` passes the cache's own list, which is
// cleared here before the request goes out. Until the answer, the error handler holds the copy
// from which they can return to the cache.
void LeagueManagerFeature::SendRequestAddXp(std::vector<XpEventData> xpEvents) {
    if (!IsLoggedIn()) return;
    auto request = MakeRequest<::RequestAddXp>();
    request.xpEvents = xpEvents;
    Saved().ClearXpEventCache();
    m_client->DoRequestAddExperience(request)
        ->OnSuccess({this,
                     [this](const RequestAddXp::Response& answer) {
                         AdoptGenerations(answer.xpEventsPosted);
                         Saved().m_failedXpSends = 0;
                         // Must run before `CheckServerSync`: it records the table's sync mark as
                         // applied, without which the check would take this table for outdated and
                         // ask for another.
                         UpdateTableFromServer(answer.table, answer.sync.tableUpdated);
                         CheckServerSync(answer.sync);
                         CheckLeagueResults(answer);
                         SaveNow();
                     }})
        ->OnError({this, [this, xpEvents](RequestErrorCodes code) { OnAddXpError(code, xpEvents); }});
}

void LeagueManagerFeature::OnAddXpError(RequestErrorCodes code, const std::vector<XpEventData>& sent) {
    if (!IsRetryable(code)) return;
    WeeklyLeagueManagerState& saved = Saved();
    saved.m_failedXpSends += 1;
    // The count covers failures in a row, as a success sets it back to 0. With a limit of 3, the
    // first two failures return the events to the cache, and the third logs the player out without
    // doing so.
    if (saved.m_failedXpSends < m_maxEventRetries) {
        AddEventsToCache(sent);
    } else {
        LogOutPlayer(EventLogout::Reason::TOO_MANY_FAILED_XP_EVENTS);
    }
    if (code == RequestErrorCodes::SERVER_OVERLOADED) UpdateServerHealthStatus(ServerHealth::OVERLOADED);
    SaveNow();
}

void LeagueManagerFeature::TriggerXpCacheSend() {
    if (!HasCachedEvents() || !IsLoggedIn()) return;
    // Measured from the client's last request, with a wait that depends on server health. `at`
    // throws for a missing key, so the map needs an entry for each `ServerHealth` value in use.
    if (WallClock::LocalNow() - m_client->LastRequestTime() <= m_cachedScoreRetryIntervals.at(m_serverHealth)) return;
    SendRequestAddXp(Saved().XpEventCache()->events);
}

void LeagueManagerFeature::SaveNow() {
    if (m_state) m_state->SaveState();
}

// Tables.

void LeagueManagerFeature::UpdateTableFromServer(const LeagueTableData& table, int64_t tableSync) {
    // The new table replaces the old one completely. Events still in the cache have yet to reach
    // the server, so they are added again, or the player's XP would seem to drop.
    m_league = LeagueSnapshot::Create(this, table, RegisteredUserId());
    if (const auto* cache = Saved().XpEventCache()) {
        for (const XpEventData& event : cache->events) {
            const int xpMod = m_titleConfig->GetXpScore(event.eventType, event.scoreValue, UserStreak());
            m_league->AddLocalUserCachedXp(event, event.scoreValue, xpMod);
        }
    }
    Saved().m_appliedServerSync.tableUpdated = tableSync;
    // The table is announced only when each row has a profile to show. Otherwise the profiles are
    // fetched first and `RequestRefreshProfiles` queues the event when they arrive.
    const bool profilesKnown = std::ranges::all_of(
        m_league->Rows(), [this](const LeagueStateRow& row) { return m_profiles.contains(row.UserId()); });
    if (profilesKnown) {
        auto refresh = std::make_shared<EventTableRefresh>();
        refresh->table = m_league;
        m_events.AddEvent(refresh);
    } else {
        RequestRefreshProfiles(true);
    }
}

void LeagueManagerFeature::TriggerTableRefresh() {
    if (!IsLoggedIn()) return;
    if (WallClock::LocalNow() - m_client->LastRequestTime() > m_refreshIntervals.at(m_serverHealth)) {
        RequestRefreshTable();
    }
}

bool LeagueManagerFeature::IsWaitingForRolloverAck() const {
    // True from the moment the server reports a later rollover than the one acknowledged: 4
    // applied and 5 reported waits, and acknowledging makes both 5.
    return Saved().m_appliedServerSync.leagueRollover < m_serverSyncLastServer.leagueRollover;
}

void LeagueManagerFeature::RequestRefreshTable() {
    // Lets one table request run at a time, and none while last week's result awaits its
    // acknowledgement, so the new week's table does not replace the old one too early.
    if (IsWaitingForRolloverAck() || m_refreshingTable) return;
    m_refreshingTable = true;
    m_client->DoRequestGetLeagueTable(MakeRequest<::RequestGetLeagueTable>())
        ->OnSuccess({this,
                     [this](const RequestGetLeagueTable::Response& answer) {
                         if (m_time)
                             m_time->SyncServerTime(ExtensionsTime::JsMillisecondsToDateTime(answer.serverDate));
                         UpdateTableFromServer(answer.table, answer.sync.tableUpdated);
                         LowerServerHealth();
                         CheckServerSync(answer.sync);
                         CheckLeagueResults(answer);
                     }})
        ->OnError({this,
                   [this](RequestErrorCodes code) {
                       if (code == RequestErrorCodes::SERVER_OVERLOADED)
                           UpdateServerHealthStatus(ServerHealth::OVERLOADED);
                   }})
        ->OnComplete({this, [this] { m_refreshingTable = false; }});
}

// The flag is set by `UpdateTableFromServer` when it held back its table event for want of
// profiles.
void LeagueManagerFeature::RequestRefreshProfiles(bool fireTableUpdateEventOnComplete) {
    if (!IsLoggedIn()) {
        Logging::LogError("WeeklyLeague: Doing Request but not logged in");
        return;
    }
    if (IsWaitingForRolloverAck()) return;
    m_client->DoRequestGetLeagueInfo(MakeRequest<::RequestGetLeagueInfo>())
        ->OnSuccess({this,
                     [this, fireTableUpdateEventOnComplete](const RequestGetLeagueInfo::Response& answer) {
                         // Stored before the events are queued, so that a screen handling them
                         // finds the names. The table event then takes `m_league` as it is when
                         // the answer comes, not as it was at the request.
                         for (const UserProfileData& profile : answer.profiles) UpdateProfile(profile);
                         m_leagueInfo = answer.info;
                         m_events.AddEvent(std::make_shared<EventProfilesUpdated>());
                         if (fireTableUpdateEventOnComplete) {
                             auto refresh = std::make_shared<EventTableRefresh>();
                             refresh->table = m_league;
                             m_events.AddEvent(refresh);
                         }
                         Saved().m_appliedServerSync.profilesUpdated = answer.sync.profilesUpdated;
                         CheckLeagueResults(answer);
                     }})
        ->OnError({this, [this](RequestErrorCodes code) {
                       if (code == RequestErrorCodes::SERVER_OVERLOADED)
                           UpdateServerHealthStatus(ServerHealth::OVERLOADED);
                   }});
}

void LeagueManagerFeature::CheckServerSync(const ServerSyncData& sync) {
    if (sync.tableUpdated == ServerSyncData::SYNC_IGNORE) return;
    // Remembered before the refresh is asked for, because `RequestRefreshTable` tests the rollover
    // against it: if this answer also reports a new week, no table is fetched yet. An answer
    // marked `SYNC_IGNORE` leaves the last marks alone.
    m_serverSyncLastServer = sync;
    if (Saved().m_appliedServerSync.tableUpdated < sync.tableUpdated) RequestRefreshTable();
}

// Week-end results.

void LeagueManagerFeature::CheckLeagueResults(const ResponseGameBase& response) {
    WeeklyLeagueManagerState& saved = Saved();
    std::optional<LeagueResultData> result;
    // A fresh result wins over a saved one and is saved at once under the user's id, so it
    // survives a restart. Without a fresh one, the saved result is used if it belongs to the
    // current user, and is announced again until the acknowledgement clears it.
    if (!response.results.empty() && !response.results.front().finalTable.rows.empty()) {
        result = response.results.front();
        if (!saved.m_currentUserId.empty()) {
            saved.m_pendingResult.userId = saved.m_currentUserId;
            saved.m_pendingResult.result = {*result};
            SaveNow();
        }
    } else if (saved.m_pendingResult.userId == saved.m_currentUserId && !saved.m_pendingResult.result.empty()) {
        result = saved.m_pendingResult.result.front();
        // Saved by a version that took in any table: checked as the server's answers are when they arrive.
        if (const std::string why = TableOutOfRange(result->finalTable); !why.empty()) {
            Logging::LogError("WeeklyLeague: a saved week's result is refused, as {}", why);
            saved.m_pendingResult = {};
            SaveNow();
            return;
        }
    }
    if (!result || result->finalTable.rows.empty()) return;
    // The final table may hold players not seen before, so their profiles, with names replaced
    // where needed, go in before the event that shows them.
    for (const UserProfileData& profile : result->profiles) UpdateProfile(profile);
    auto reset = std::make_shared<EventLeagueReset>();
    reset->leaguePlacing = result->leaguePlacing;
    reset->rankPrev = result->rankPrev;
    reset->rankNow = result->rankNow;
    reset->maxRankPrev = result->bestRankPrev;
    reset->rolloverBonus = result->rolloverBonus;
    reset->table = LeagueSnapshot::Create(this, result->finalTable, saved.m_currentUserId);
    m_events.AddEvent(reset);
}

void LeagueManagerFeature::CommitLeagueResetAcknowledgement() {
    WeeklyLeagueManagerState& saved = Saved();
    // `max` keeps the mark from going back: with 5 applied and 4 last reported it stays 5. Raising
    // it ends the wait for the acknowledgement, and clearing the pending result stops it from
    // being announced again.
    saved.m_appliedServerSync.leagueRollover =
        std::max(saved.m_appliedServerSync.leagueRollover, m_serverSyncLastServer.leagueRollover);
    saved.m_pendingResult = {};
    SaveNow();
}

void LeagueManagerFeature::AcknowledgeLeagueReset(const EventLeagueReset* /*resetEvent*/) {
    Logging::LogIfDebug("Leagues: Acknowledge league reset.");
    // Comes first, as it lifts the hold on table and profile requests. The queue is then emptied,
    // so events still waiting from the old week are dropped, before the new login is requested.
    CommitLeagueResetAcknowledgement();
    m_events.ClearEvents();
    RequestLogin();
}
