#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "leagues/records/LeagueRecords.h"

class LeagueManagerFeature;
class LeagueSnapshot;

/// One player's line of a league table as the client shows it. Copies share the row's record, so XP added to the
/// table shows in every copy.
class LeagueStateRow {
public:
    LeagueStateRow(std::shared_ptr<LeagueTableData::LeagueTableRow> rowData, const LeagueManagerFeature* manager)
        : m_rowData(std::move(rowData)), m_manager(manager) {}

    const std::string& UserId() const { return m_rowData->id; }
    int Xp() const { return m_rowData->xp; }
    int Index() const { return m_index; }
    int Placing() const { return m_placing; }
    LeagueDefines::PromoStatus PromoStatus() const { return m_promoStatus; }
    bool HasPlacing() const { return m_placing != -1; }
    /// The manager's stored profile of this player, or null.
    const UserProfileData* Profile() const;
    bool IsLocalPlayer() const;
    int GetEventStat(const std::string& xpEventId, int statId) const {
        return XpEventStats::GetEventStat(m_rowData->xpEvs, xpEventId, statId);
    }
    const LeagueTableData::LeagueTableRow& RowData() const { return *m_rowData; }
    std::string ToString() const;
    /// The same player with a record of their own: no XP and no statistics yet.
    LeagueStateRow CreateCopyWithZeroScore() const;

private:
    friend class LeagueSnapshot;

    std::shared_ptr<LeagueTableData::LeagueTableRow> m_rowData;
    int m_index = -1;
    int m_placing = -1;
    LeagueDefines::PromoStatus m_promoStatus = LeagueDefines::PromoStatus::STAY;
    const LeagueManagerFeature* m_manager;
};

/// One league table, ordered with its placings and promotion zones worked out. The current one is replaced whole by
/// each table the server sends; events keep copies of their own.
class LeagueSnapshot {
public:
    using Ptr = std::shared_ptr<LeagueSnapshot>;

    static Ptr Create(const LeagueManagerFeature* manager, const LeagueTableData& table,
                      const std::string& localUserId);
    /// Over a deep copy of the table, so that later XP does not reach it.
    static Ptr CreateAsCopy(const LeagueManagerFeature* manager, const LeagueTableData& table,
                            const std::string& localUserId);
    static Ptr CreateAsCopy(const LeagueManagerFeature* manager, const LeagueSnapshot& snapshot);

    int NumRows() const { return static_cast<int>(m_rows.size()); }
    DateTime EndTime() const { return m_leagueEndTime; }
    const std::vector<LeagueStateRow>& Rows() const { return m_rows; }
    /// Null outside the rows.
    const LeagueStateRow* GetRowByIndex(int index) const;
    const LeagueStateRow* GetRowById(const std::string& userId) const;
    const LeagueStateRow* GetLocalUserRow() const;
    /// 0 when the table has no row of the local player.
    int GetLocalUserRowIndex() const;
    bool IsLocalUser(const LeagueStateRow& row) const { return m_localUser && row.m_rowData == m_localUser; }
    bool IsLocalUserByIndex(int index) const;
    const std::string& LocalUserId() const { return m_localUserId; }

    int GetLeagueRank() const { return m_table.rank; }
    int GetPromotionPlacing() const { return m_table.top; }
    int GetStayPlacing() const { return m_table.mid; }
    bool HasPromotionPlacing() const { return m_table.top != -1; }
    bool HasStayPlacing() const { return m_table.mid != -1; }
    /// The positions of the rows holding the highest value of a statistic; none when that is 0 or less.
    std::vector<int> GetBestXpStatInTable(const std::string& xpEventId, int statId) const;
    /// Adds to the local row and orders the table again; the row's new XP, or 0 without a local row.
    int AddLocalUserCachedXp(const XpEventData& xpEvent, int xpRaw, int xpMod);

    /// The table record as it stands now, rows in the server's order.
    LeagueTableData Table() const;

    /// Makes `previous` hold the players of `current`: newcomers join it with no XP and leavers go.
    static void MatchIds(LeagueSnapshot& previous, const LeagueSnapshot& current);
    /// Sorts and places the rows; done at every creation and every XP addition.
    void OrderAndPlace();

private:
    LeagueSnapshot() = default;

    const LeagueManagerFeature* m_manager = nullptr;
    std::vector<LeagueStateRow> m_rows;
    std::shared_ptr<LeagueTableData::LeagueTableRow> m_localUser;
    std::vector<std::shared_ptr<LeagueTableData::LeagueTableRow>> m_records;  ///< In the server's order.
    LeagueTableData m_table;  ///< Everything but the rows, which are `m_records`.
    DateTime m_leagueEndTime;
    std::string m_localUserId;
    int m_rankMax = 8;
};
