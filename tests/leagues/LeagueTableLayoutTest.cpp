#include "engine/assets/Resources.h"
#include "leagues/manager/LeagueSnapshot.h"
#include "leagues/ui/UILeaguePanel.h"
#include "support/EngineTest.h"

namespace {

/// Where the league page puts rows and zone markers, for tables of 88-unit rows and 60-unit markers.
class LeagueTableLayout : public EngineTest {
protected:
    LeagueTableLayout() : m_panel(Spawn(R"({"extends": "leaguePanel"})")->GetComponent<UILeaguePanel>()) {}

    static LeagueSnapshot::Ptr Table(std::vector<int> xps, int top, int mid, int rank = 3) {
        LeagueTableData table;
        for (size_t i = 0; i < xps.size(); ++i) table.rows.push_back({"p" + std::to_string(i), xps[i], {}});
        table.top = top;
        table.mid = mid;
        table.rank = rank;
        return LeagueSnapshot::Create(nullptr, table, "p0");
    }

    Ref<UILeaguePanel> m_panel;
};

TEST_F(LeagueTableLayout, MarkersSitBetweenTheZonesAndUnplacedRowsLieBelowThem) {
    // Placings 0, 1, 2, 3 and one row without XP; two go up, one more stays.
    const auto layout = m_panel->GetTableLayout(*Table({50, 40, 30, 20, 0}, 1, 2));
    ASSERT_EQ(layout.rows.size(), 5u);
    EXPECT_FLOAT_EQ(layout.rows[0].y, -44);
    EXPECT_FLOAT_EQ(layout.rows[1].y, -132);
    EXPECT_EQ(layout.promotionOrder, 2);
    ASSERT_TRUE(layout.promotionPos && layout.demotionPos);
    EXPECT_FLOAT_EQ(layout.promotionPos->y, -206) << "Under the second row.";
    EXPECT_FLOAT_EQ(layout.rows[2].y, -280);
    EXPECT_EQ(layout.demotionOrder, 4);
    EXPECT_FLOAT_EQ(layout.demotionPos->y, -354) << "Above the first row that goes down.";
    EXPECT_FLOAT_EQ(layout.totalSize, 5 * 88 + 2 * 60);
}

TEST_F(LeagueTableLayout, AZoneThatHoldsEveryRowPutsItsMarkerLastAndAMissingZoneHasNone) {
    const auto everyone = m_panel->GetTableLayout(*Table({50, 40}, 5, -1));
    EXPECT_EQ(everyone.promotionOrder, 2);
    ASSERT_TRUE(everyone.promotionPos);
    EXPECT_FLOAT_EQ(everyone.promotionPos->y, -206);
    EXPECT_FALSE(everyone.demotionPos);
    EXPECT_FLOAT_EQ(everyone.totalSize, 2 * 88 + 60);

    const auto none = m_panel->GetTableLayout(*Table({50, 40}, -1, -1));
    EXPECT_FALSE(none.promotionPos);
    EXPECT_FALSE(none.demotionPos);
}

TEST_F(LeagueTableLayout, TheTopLeagueMarksItsChampionsUnlessThePrizeIsOwned) {
    // The top league promotes nobody. Without a game nobody owns the champion's fish: the marker lies under the
    // three best placed rows.
    const auto champions = m_panel->GetTableLayout(*Table({90, 80, 70, 60, 50}, -1, 3, 8));
    EXPECT_EQ(champions.promotionOrder, 3);
}

}  // namespace
