#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "leagues/manager/LeagueEvents.h"
#include "ui/screens/UIPanelBase.h"

class Label;
class LeagueManagerFeature;
class RectTransform;
class ScrollView;
class UiWeeklyLeagueRow;

/// A weekly league table: one row per player, in order, with the promotion marker under the last row that goes up
/// and the demotion marker above the first that goes down, scrolled to the player's own row. It animates the change
/// of order between two snapshots. The league page and the results screen's compact table are its two forms.
class UILeagueBase : public UIPanelBase {
public:
    enum class LeagueSizeType { NORMAL = 0, MINI = 1 };
    enum class RankChange { NONE = 0, PROMOTION = 1, DEMOTION = 2, CHAMPION_PRIZE = 3, CHAMPION_STAY = 4 };

    /// Where everything of one snapshot goes, in the row content's own anchored positions (y grows upward).
    struct TableLayout {
        std::vector<Vec2> rows;
        std::optional<Vec2> promotionPos;
        int promotionOrder = 0;
        std::optional<Vec2> demotionPos;
        int demotionOrder = 0;
        float totalSize = 0;
    };

    void Describe(Fields& fields) override;

    void Show() override;
    virtual bool IsShowingResults() const { return false; }
    virtual void Init();
    virtual void SetInteractive(bool interactive) { m_interactive = interactive; }
    bool IsInteractive() const { return m_interactive; }
    virtual LeagueSizeType GetLeagueSize() const = 0;

    void FillInfo(LeagueSnapshot::Ptr snapshot, bool showInfo);
    void SetEmpty(bool showInfo);
    TableLayout GetTableLayout(const LeagueSnapshot& snapshot) const;
    void PopulateRows(int count);
    Color GetColor(bool isLocalUser, int order, LeagueDefines::PromoStatus promoStatus) const;
    void FocusOnPlacement(int placement);
    float GetTargetNormalizedPos(int placement) const;
    Sequence CoFocusOnPosition(int position, float moveTime);
    Sequence CoShowOrderChange(std::shared_ptr<EventPlacingChange> orderChangeEvent, int scoreChange);
    void OnTapEntry(UiWeeklyLeagueRow& row);
    void OnProfilesUpdated(EventBase& event);

    const std::vector<Ref<UiWeeklyLeagueRow>>& Rows() const { return m_rows; }
    bool IsTableVisible() const { return m_tableVisible; }
    int PlayerPos() const { return m_playerPos; }

protected:
    int ActiveRowCount() const;
    void PlaceMarker(Ref<RectTransform> marker, const std::optional<Vec2>& position);

    std::vector<Ref<UiWeeklyLeagueRow>> m_rows;
    Ref<UiWeeklyLeagueRow> m_rowTemplate;
    LeagueManagerFeature* m_manager = nullptr;
    Ref<SceneObject> m_waitSpinner;
    Ref<SceneObject> m_info;
    Ref<ScrollView> m_leaderboardScroller;
    Ref<RectTransform> m_promotionMarker;
    Ref<Label> m_promoText;
    Ref<RectTransform> m_demotionMarker;
    Ref<RectTransform> m_rowContent;
    int m_scrollBuffer = 2;
    bool m_tableVisible = false;
    int m_playerPos = 0;
    bool m_interactive = true;
};
