/*
 * Keeps one league table as a sorted, placed list of rows. Each player's record is shared by the
 * record list, the row and, for the local player, a direct pointer, so XP added through that
 * pointer shows in the row at once. OrderAndPlace must then run to renew order, placings and
 * promotion status. MatchIds fits an older snapshot to the players of a newer one.
 */
#include "leagues/manager/LeagueSnapshot.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/TitleConfigBase.h"

const UserProfileData* LeagueStateRow::Profile() const { return m_manager ? m_manager->GetProfile(UserId()) : nullptr; }

bool LeagueStateRow::IsLocalPlayer() const { return m_manager && m_manager->IsLocalPlayer(UserId()); }

std::string LeagueStateRow::ToString() const {
    const UserProfileData* profile = Profile();
    return fmt::format("{} : place {} {} - {}", m_index, m_placing, profile ? profile->displayName : UserId(), Xp());
}

// Only the id is carried over, into a new record, so later changes to the copy leave the original
// row alone.
LeagueStateRow LeagueStateRow::CreateCopyWithZeroScore() const {
    auto record = std::make_shared<LeagueTableData::LeagueTableRow>();
    record->id = UserId();
    return LeagueStateRow(std::move(record), m_manager);
}

LeagueSnapshot::Ptr LeagueSnapshot::Create(const LeagueManagerFeature* manager, const LeagueTableData& table,
                                           const std::string& localUserId) {
    Ptr snapshot(new LeagueSnapshot());
    snapshot->m_manager = manager;
    snapshot->m_table = table;
    // The rows live on as shared records and Table() adds them back. Left here too, they would
    // appear twice in its result.
    snapshot->m_table.rows.clear();
    snapshot->m_leagueEndTime = ExtensionsTime::JsMillisecondsToDateTime(table.endTime);
    snapshot->m_localUserId = localUserId;
    if (manager && manager->TitleConfig()) snapshot->m_rankMax = manager->TitleConfig()->RankMax();
    for (const LeagueTableData::LeagueTableRow& row : table.rows) {
        auto record = std::make_shared<LeagueTableData::LeagueTableRow>(row);
        snapshot->m_records.push_back(record);
        snapshot->m_rows.emplace_back(record, manager);
        // An empty local id matches no row, and the snapshot then has no local player.
        if (!localUserId.empty() && row.id == localUserId) snapshot->m_localUser = record;
    }
    snapshot->OrderAndPlace();
    return snapshot;
}

LeagueSnapshot::Ptr LeagueSnapshot::CreateAsCopy(const LeagueManagerFeature* manager, const LeagueTableData& table,
                                                 const std::string& localUserId) {
    LeagueTableData copy;
    Records::OverwriteFromValue(Records::ToValue(table), copy);
    return Create(manager, copy, localUserId);
}

// Table() reads the current records, so the copy includes XP added since creation, while later
// changes to one snapshot do not reach the other.
LeagueSnapshot::Ptr LeagueSnapshot::CreateAsCopy(const LeagueManagerFeature* manager, const LeagueSnapshot& snapshot) {
    return CreateAsCopy(manager, snapshot.Table(), snapshot.m_localUserId);
}

// The pointer leads into the row list: after a reorder it may show another player, and after rows
// are added or removed it may dangle.
const LeagueStateRow* LeagueSnapshot::GetRowByIndex(int index) const {
    return index >= 0 && index < NumRows() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

const LeagueStateRow* LeagueSnapshot::GetRowById(const std::string& userId) const {
    const auto found = std::ranges::find(m_rows, userId, &LeagueStateRow::UserId);
    return found == m_rows.end() ? nullptr : &*found;
}

const LeagueStateRow* LeagueSnapshot::GetLocalUserRow() const {
    if (!m_localUser) return nullptr;
    for (const LeagueStateRow& row : m_rows) {
        if (row.m_rowData == m_localUser) return &row;
    }
    return nullptr;
}

// Without a local player this gives 0, the same as for the top row; GetLocalUserRow tells the two
// apart.
int LeagueSnapshot::GetLocalUserRowIndex() const {
    const LeagueStateRow* row = GetLocalUserRow();
    return row ? row->m_index : 0;
}

bool LeagueSnapshot::IsLocalUserByIndex(int index) const {
    const LeagueStateRow* row = GetRowByIndex(index);
    return row && IsLocalUser(*row);
}

// Gives every position that shares the best value: stats of 3, 7, 0, 7 give 1 and 3. The list is
// empty if nobody is above 0.
std::vector<int> LeagueSnapshot::GetBestXpStatInTable(const std::string& xpEventId, int statId) const {
    int best = 0;
    for (const LeagueStateRow& row : m_rows) best = std::max(best, row.GetEventStat(xpEventId, statId));
    std::vector<int> positions;
    if (best <= 0) return positions;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].GetEventStat(xpEventId, statId) == best) positions.push_back(static_cast<int>(i));
    }
    return positions;
}

// The score grows by xpMod alone; xpRaw goes only into the event statistics. Returns the new
// total, or 0 without a local player.
int LeagueSnapshot::AddLocalUserCachedXp(const XpEventData& xpEvent, int xpRaw, int xpMod) {
    if (!m_localUser) return 0;
    m_localUser->xp += xpMod;
    XpEventStats::AddExperienceEvent(m_localUser->xpEvs, xpEvent.eventType, xpRaw, xpMod);
    OrderAndPlace();
    return m_localUser->xp;
}

LeagueTableData LeagueSnapshot::Table() const {
    LeagueTableData table = m_table;
    for (const auto& record : m_records) table.rows.push_back(*record);
    return table;
}

void LeagueSnapshot::OrderAndPlace() {
    const auto isLocal = [this](const LeagueStateRow& row) { return m_localUser && row.m_rowData == m_localUser; };
    // Higher XP first; of equal XP the local player's row first.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const LeagueStateRow& a, const LeagueStateRow& b) {
        // The factor 10 keeps the local player's bonus of 1 from outweighing an XP difference: for
        // a with 50 and a local b with 49 the result is -10 + 1 = -9, so a stays first. The 64-bit
        // type keeps the product from overflowing.
        const int64_t order =
            (static_cast<int64_t>(b.Xp()) - a.Xp()) * 10 + (isLocal(b) ? 1 : 0) - (isLocal(a) ? 1 : 0);
        return order < 0;
    });
    // A local player who has not scored yet stands at the top of those who have not either.
    size_t firstZero = m_rows.size();
    while (firstZero > 0 && m_rows[firstZero - 1].Xp() == 0) --firstZero;
    for (size_t i = firstZero; i < m_rows.size(); ++i) {
        if (isLocal(m_rows[i])) {
            std::swap(m_rows[i], m_rows[firstZero]);
            break;
        }
    }
    // Placings count from 0, equal scores share one, and the next score skips ahead: XP of 90, 70,
    // 70, 40, 0 gives 0, 1, 1, 3, -1. A row copies the placing of the row above, so this must run
    // from the top down.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        LeagueStateRow& row = m_rows[i];
        row.m_index = static_cast<int>(i);
        if (row.Xp() <= 0) {
            row.m_placing = -1;
        } else if (i > 0 && m_rows[i - 1].Xp() == row.Xp()) {
            row.m_placing = m_rows[i - 1].m_placing;
        } else {
            row.m_placing = static_cast<int>(i);
        }
        row.m_promoStatus =
            LeagueDefines::CalcPromotionStatus(row.m_placing, m_table.top, m_table.mid, m_table.rank, m_rankMax);
    }
}

// Changes only the previous snapshot: with players A, B, C before and B, C, D now, D joins with a
// new record and A is removed.
void LeagueSnapshot::MatchIds(LeagueSnapshot& previous, const LeagueSnapshot& current) {
    bool appended = false;
    for (const LeagueStateRow& row : current.m_rows) {
        if (previous.GetRowById(row.UserId())) continue;
        LeagueStateRow copy = row.CreateCopyWithZeroScore();
        // Table() reads the records and not the rows, so a new player must join both lists. The
        // record is taken before the row is moved from.
        previous.m_records.push_back(copy.m_rowData);
        previous.m_rows.push_back(std::move(copy));
        appended = true;
    }
    // Runs from the back so that erasing a row does not shift those still to be checked.
    for (size_t i = previous.m_rows.size(); i-- > 0;) {
        if (current.GetRowById(previous.m_rows[i].UserId())) continue;
        std::erase(previous.m_records, previous.m_rows[i].m_rowData);
        // Otherwise later XP would go to a record that is in neither list.
        if (previous.m_localUser == previous.m_rows[i].m_rowData) previous.m_localUser.reset();
        previous.m_rows.erase(previous.m_rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Added rows stand at the end until they are sorted in here.
    if (appended) previous.OrderAndPlace();
}
