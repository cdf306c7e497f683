/*
 * Draws a league table as a pool of rows with promotion and demotion markers between them, and
 * animates changes of order. FillInfo is the one place that binds a snapshot to the rows: it asks
 * GetTableLayout for positions, grows the pool, fills it and scrolls to the local player.
 * CoShowOrderChange slides the existing rows from the old layout to the new one, then calls
 * FillInfo to bind them afresh. Show must run before profile updates have an effect, since it
 * fetches the manager they use.
 */
#include "leagues/ui/UILeagueBase.h"

#include <algorithm>
#include <cmath>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "leagues/ui/UiLeagueProfile.h"
#include "leagues/ui/UiWeeklyLeagueRow.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"

namespace {

// Shared by the rows, markers, tint and scroll, so that they all arrive together.
constexpr float ORDER_MOVE_TIME = 0.6f;

// The top league counts as the champion league only until the player owns the champion's prize.
// Without an inventory the prize counts as not owned.
bool IsChampionLeague(const LeagueSnapshot& snapshot) {
    const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
    return snapshot.GetLeagueRank() == WeeklyLeagueGameDefines::MAX_AWARDED_RANK &&
           !(inventory && inventory->IsUnlocked(WeeklyLeagueGameDefines::CHAMPION_PRIZE));
}

}  // namespace

void UILeagueBase::Describe(Fields& fields) {
    fields.Required("rowTemplate", m_rowTemplate);
    fields("waitSpinner", m_waitSpinner);
    fields("info", m_info);
    fields.Required("leaderboardScroller", m_leaderboardScroller);
    fields("promotionMarker", m_promotionMarker);
    fields("promoText", m_promoText);
    fields("demotionMarker", m_demotionMarker);
    fields.Required("rowContent", m_rowContent);
    fields("scrollBuffer", m_scrollBuffer);
}

void UILeagueBase::Init() {
    // The template serves only as the source of copies and of the row size, so it stays hidden
    // itself.
    m_rowTemplate->Owner()->SetActive(false);
    if (m_waitSpinner) m_waitSpinner->SetActive(false);
    Hide();
}

void UILeagueBase::Show() {
    UIPanelBase::Show();
    m_manager = Game::WeeklyLeague();
    if (m_info) m_info->SetActive(false);
}

Color UILeagueBase::GetColor(bool isLocalUser, int order, LeagueDefines::PromoStatus promoStatus) const {
    const LeagueColorsDefinition& colours = Game::Ui()->LeagueColors();
    const bool even = order % 2 == 0;
    // The player's own colour comes before any zone colour. The other rows alternate two shades by
    // the parity of their order.
    if (isLocalUser) return colours.Player();
    switch (promoStatus) {
        case LeagueDefines::PromoStatus::PROMOTE: return even ? colours.ProA() : colours.ProB();
        case LeagueDefines::PromoStatus::STAY: return even ? colours.StayA() : colours.StayB();
        case LeagueDefines::PromoStatus::DEMOTE: return even ? colours.DemA() : colours.DemB();
    }
    return colours.StayA();
}

// Walks the rows from the top with a cursor that moves down into negative y, and inserts each
// marker before the first row beyond its zone. It moves nothing on screen, but it does set the
// promotion text, so laying out an old snapshot also rewrites that text.
UILeagueBase::TableLayout UILeagueBase::GetTableLayout(const LeagueSnapshot& snapshot) const {
    TableLayout layout;
    const Ref<RectTransform> templateHolder = m_rowTemplate->Holder();
    const float h = templateHolder->SizeDelta().y;
    const float x = templateHolder->AnchoredPosition().x;
    Vec2 cursor{x, 0};
    const int top = snapshot.GetPromotionPlacing(), mid = snapshot.GetStayPlacing(), rank = snapshot.GetLeagueRank();
    // A placing of -1 in the snapshot means that there is no such zone.
    bool hasPromo = top != -1;
    const bool champion = IsChampionLeague(snapshot);
    if (champion) {
        if (m_promoText) m_promoText->SetText(StringTable::Localise("GAME/CHAMPION_PRIZE"));
    } else if (rank == WeeklyLeagueGameDefines::MAX_AWARDED_RANK) {
        // There is no league above to rise to and no prize left to win, so the promotion marker is
        // left out.
        hasPromo = false;
    } else if (m_promoText) {
        m_promoText->SetText(StringTable::Localise("GAME/PROMOTION_ZONE"));
    }
    const float promoHeight = m_promotionMarker ? m_promotionMarker->SizeDelta().y : 0;
    const float demoHeight = m_demotionMarker ? m_demotionMarker->SizeDelta().y : 0;
    const auto place = [&cursor](float height, std::optional<Vec2>& position) {
        // Positions are centres, hence half the height before and half after: from -200, a marker
        // 40 high is placed at -220 and the cursor ends at -240.
        cursor.y -= height / 2;
        position = cursor;
        cursor.y -= height / 2;
    };
    const int n = snapshot.NumRows();
    for (int i = 0; i < n; ++i) {
        const int p = snapshot.GetRowByIndex(i)->Placing();
        // Placings count from 0. With a promotion placing of 2, the marker comes before the first
        // row placed 3 or later; the champion zone likewise holds placings 0 to 2. A row without a
        // placing counts as beyond the zone.
        const bool pastPromotion = (hasPromo && (p == -1 || p > top)) ||
                                   (champion && (p == -1 || p > WeeklyLeagueGameDefines::CHAMPION_PRIZES - 1));
        // The position is still empty only until the first such row, which keeps the marker from
        // being placed twice.
        if (pastPromotion && !layout.promotionPos) {
            place(promoHeight, layout.promotionPos);
            layout.promotionOrder = i;
        }
        if (mid != -1 && (p == -1 || p > mid) && !layout.demotionPos) {
            place(demoHeight, layout.demotionPos);
            layout.demotionOrder = i + 1;
        }
        layout.rows.emplace_back(cursor.x, cursor.y - h / 2);
        cursor.y -= h;
    }
    // If every row lies inside the zone, the loop found no place for the marker, so it goes below
    // the last row. The same holds for demotion below.
    if ((champion || hasPromo) && !layout.promotionPos) {
        place(promoHeight, layout.promotionPos);
        layout.promotionOrder = n;
    }
    if (mid != -1 && !layout.demotionPos) {
        place(demoHeight, layout.demotionPos);
        layout.demotionOrder = n + 1;
    }
    // The cursor ended at minus the height used, markers included.
    layout.totalSize = -cursor.y;
    return layout;
}

void UILeagueBase::PopulateRows(int count) {
    // The pool only grows. FillInfo empties the rows that a shorter table doesn't need.
    while (static_cast<int>(m_rows.size()) < count) {
        const Ref<UiWeeklyLeagueRow> row = Instantiate(m_rowTemplate, m_rowContent->Owner());
        m_rows.push_back(row);
        row->Init(this);
    }
}

void UILeagueBase::SetEmpty(bool showInfo) {
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) row->SetEmpty();
    if (m_info) m_info->SetActive(showInfo);
    if (m_waitSpinner) m_waitSpinner->SetActive(true);
    if (m_promotionMarker) m_promotionMarker->Owner()->SetActive(false);
    if (m_demotionMarker) m_demotionMarker->Owner()->SetActive(false);
    // Makes a waiting CoShowOrderChange hold back until FillInfo has shown a table again.
    m_tableVisible = false;
}

void UILeagueBase::PlaceMarker(Ref<RectTransform> marker, const std::optional<Vec2>& position) {
    if (!marker) return;
    // A marker without a position is hidden, so one left from an earlier table does not stay on
    // screen.
    marker->Owner()->SetActive(position.has_value());
    if (position) marker->SetAnchoredPosition(*position);
}

void UILeagueBase::FillInfo(LeagueSnapshot::Ptr snapshot, bool showInfo) {
    m_playerPos = 0;
    // While a hint is showing, the table is left just as it is; only the remembered player
    // position has been reset.
    if (Game::Ui()->ShowingHint()) return;
    if (!snapshot || snapshot->NumRows() == 0) return SetEmpty(showInfo);

    const TableLayout layout = GetTableLayout(*snapshot);
    PopulateRows(snapshot->NumRows());
    m_rowContent->SetSizeAlong(1, layout.totalSize);
    // A slide that is still running would go on moving the marker after it is placed below. The
    // rows get the same treatment in the loop.
    if (m_promotionMarker) Tween::CancelAll(m_promotionMarker->Owner());
    if (m_demotionMarker) Tween::CancelAll(m_demotionMarker->Owner());
    const std::vector<int> weeklyBest =
        snapshot->GetBestXpStatInTable(TitleConfigPelluna::XP_EVENT_GAME_COMPLETE, XpEventStats::XP_BEST);

    // Runs over the whole pool, not just the snapshot, so that surplus rows are emptied too.
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const Ref<UiWeeklyLeagueRow>& row = m_rows[static_cast<size_t>(i)];
        Tween::CancelAll(row->Owner());
        Tween::CancelAll(row->Backing()->Owner());
        // The pulse in CoShowOrderChange can be cut short and leave the holder enlarged.
        row->Holder()->Owner()->SetLocalScale(Vec3(1));
        if (i >= snapshot->NumRows()) {
            row->SetEmpty();
            continue;
        }
        const LeagueStateRow& data = *snapshot->GetRowByIndex(i);
        if (data.UserId().empty()) {
            Logging::LogError("Got Row with no user id");
            row->SetEmpty();
            continue;
        }
        const int prize =
            WeeklyLeagueGameDefines::GetPlacingPrize(snapshot->GetLeagueRank(), data.Placing(), snapshot->NumRows());
        const bool local = snapshot->IsLocalUser(data);
        // The weekly best list holds row indices, so it is compared with the loop index and not
        // with the placing.
        row->SetInfo(data, prize, i, GetColor(local, i, data.PromoStatus()), std::ranges::count(weeklyBest, i) > 0);
        if (local) {
            m_playerPos = i;
            // Changes the sibling order, which is harmless to the table because positions come
            // from the layout.
            row->Owner()->SetAsLastSibling();
        }
        row->Holder()->SetAnchoredPosition(layout.rows[static_cast<size_t>(i)]);
        row->Owner()->SetActive(true);
    }
    // The sound plays only when the spinner gives way to a table, so refilling a visible table is
    // silent. The test must come before the spinner is hidden.
    if (m_waitSpinner && m_waitSpinner->ActiveSelf()) Sound::Play("popSmall");
    if (m_waitSpinner) m_waitSpinner->SetActive(false);
    PlaceMarker(m_promotionMarker, layout.promotionPos);
    PlaceMarker(m_demotionMarker, layout.demotionPos);
    // Must follow the loop, because the scroll position is worked out from the number of active
    // rows.
    FocusOnPlacement(m_playerPos);
    m_tableVisible = true;
}

int UILeagueBase::ActiveRowCount() const {
    return static_cast<int>(std::ranges::count_if(m_rows, [](const auto& row) { return row->Owner()->ActiveSelf(); }));
}

// Turns a row index into a scroll position, 1 being the top and 0 the bottom. With 30 active rows
// and a buffer of 3, row 3 maps to 1 and row 26 to 0.
float UILeagueBase::GetTargetNormalizedPos(int placement) const {
    const int n = ActiveRowCount();
    const float low = static_cast<float>(m_scrollBuffer);
    const float high = static_cast<float>(n - 1 - m_scrollBuffer);
    // Too few rows to scroll between the buffers: the top.
    if (high <= low) return 1;
    return ExtensionsFloat::Map(static_cast<float>(placement), low, high, 1, 0);
}

void UILeagueBase::FocusOnPlacement(int placement) {
    m_leaderboardScroller->SetVerticalNormalizedPosition(GetTargetNormalizedPos(placement));
}

// Scrolls smoothly to a row in the given time. A negative time lets the distance set the speed.
Sequence UILeagueBase::CoFocusOnPosition(int position, float moveTime) {
    if (m_rows.empty()) co_return;
    const float target = GetTargetNormalizedPos(position);
    const float start = m_leaderboardScroller->VerticalNormalizedPosition();
    if (start == target) co_return;
    // The content fits in the viewport, so there is nothing to scroll.
    if (m_rowContent->Height() <= m_leaderboardScroller->Viewport()->Height()) co_return;
    // Speed is progress per second. In the distance-based case a gap near 0 gives 4, a quarter of
    // a second, and a gap of 0.1 gives 1, a full second. The lower bound on the time avoids
    // dividing by zero.
    const float speed =
        moveTime >= 0 ? 1 / std::max(moveTime, 0.0001f) : ExtensionsFloat::Map(std::abs(start - target), 0, 0.1f, 4, 1);
    float progress = 0;
    while (progress < 1) {
        progress += Time::Delta() * speed;
        // The last frame usually carries progress past 1, so it is capped before easing.
        m_leaderboardScroller->SetVerticalNormalizedPosition(
            Easing::Between(EaseType::IN_OUT_CUBIC, start, target, std::min(progress, 1.0f)));
        co_await NextFrame();
    }
    m_leaderboardScroller->SetVerticalNormalizedPosition(target);
}

// Takes the event by value so that the coroutine shares ownership of it: both snapshot references
// below must stay valid across every wait, even after the manager's events are cleared.
Sequence UILeagueBase::CoShowOrderChange(std::shared_ptr<EventPlacingChange> orderChangeEvent, int /*scoreChange*/) {
    while (!m_tableVisible) co_await NextFrame();
    const LeagueSnapshot& before = *orderChangeEvent->tablePrev;
    const LeagueSnapshot& after = *orderChangeEvent->tableNow;
    const TableLayout oldLayout = GetTableLayout(before);
    const TableLayout newLayout = GetTableLayout(after);
    // Brings the player's old row into view before anything moves, then pauses for a moment.
    co_await CoFocusOnPosition(before.GetLocalUserRowIndex(), -1);
    co_await Seconds(0.8f);
    if (before.NumRows() != after.NumRows()) {
        Logging::LogError("CoShowOrderChange: Error table snapshots have different row count.");
    }
    const auto* localBefore = before.GetLocalUserRow();
    const auto* localAfter = after.GetLocalUserRow();
    const bool statusChanged = localBefore && localAfter && localBefore->PromoStatus() != localAfter->PromoStatus();
    // Bounded by the pool as well, since the old snapshot may have more rows than were created.
    for (int i = 0; i < std::min(static_cast<int>(m_rows.size()), before.NumRows()); ++i) {
        const LeagueStateRow& was = *before.GetRowByIndex(i);
        const LeagueStateRow* now = after.GetRowByIndex(i);
        const bool isLocal = before.IsLocalUser(was);
        // A row moves if another user now holds its index. The local row also takes part when only
        // its promotion status changed, because a marker may have passed it.
        if (!((now && now->UserId() != was.UserId()) || (isLocal && statusChanged))) continue;
        const Ref<UiWeeklyLeagueRow>& row = m_rows[static_cast<size_t>(i)];
        if (isLocal) {
            row->Owner()->SetAsLastSibling();
            const Ref<SceneObject> holder = row->Holder()->Owner();
            // The local row swells to 1.2 over 0.3 seconds, and the shrink back to 1 is delayed by
            // 0.6.
            Tween::Scale(holder, Vec3(1.2f), 0.3f).Ease(EaseType::OUT_CUBIC);
            Tween::Scale(holder, Vec3(1), 0.3f).Ease(EaseType::IN_CUBIC).Delay(0.6f);
        }
        const LeagueStateRow* moved = after.GetRowById(was.UserId());
        if (!moved) {
            Logging::LogError("CoShowOrderChange: User Id in new snapshot not found in prev.");
            continue;
        }
        const int j = moved->Index();
        if (j < 0 || j >= static_cast<int>(newLayout.rows.size())) {
            Logging::LogError("CoShowOrderChange: newIndex out of range of newPositions");
            continue;
        }
        // Starts from the old layout rather than from wherever the row happens to be.
        row->Holder()->SetAnchoredPosition(oldLayout.rows[static_cast<size_t>(i)]);
        row->Holder()->TweenAnchoredPosition(newLayout.rows[static_cast<size_t>(j)], ORDER_MOVE_TIME);
        // The local row keeps the player colour in every zone, so only the others are tinted
        // towards their new shade.
        if (!isLocal) Tween::Tint(row->Backing(), GetColor(false, j, moved->PromoStatus()), ORDER_MOVE_TIME);
    }
    // A marker slides only if both layouts have it and it really moved. One that appears or
    // disappears is left to FillInfo.
    if (m_promotionMarker && oldLayout.promotionPos && newLayout.promotionPos &&
        *oldLayout.promotionPos != *newLayout.promotionPos) {
        m_promotionMarker->TweenAnchoredPosition(*newLayout.promotionPos, ORDER_MOVE_TIME);
    }
    if (m_demotionMarker && oldLayout.demotionPos && newLayout.demotionPos &&
        *oldLayout.demotionPos != *newLayout.demotionPos) {
        m_demotionMarker->TweenAnchoredPosition(*newLayout.demotionPos, ORDER_MOVE_TIME);
    }
    Sound::Play("leagueOrderUpStart", 1);
    Sound::Play("leagueOrderUpEnd", 1, std::nullopt, 0.6f);
    Sound::Play("xpTravel", 0.5f);
    // Started without waiting, so the scroll runs alongside the row slides. If the player is
    // missing from the new table, the old index is used.
    StartSequence(CoFocusOnPosition(localAfter ? localAfter->Index() : before.GetLocalUserRowIndex(), ORDER_MOVE_TIME));
    co_await Seconds(ORDER_MOVE_TIME);
    Tween::CancelAll(Owner());
    if (m_manager) m_manager->Events().ClearEvents();
    // The row objects have slid to new places but are still pooled in the old order. Refilling
    // puts each one back at its own index with the new data, so the order on screen stays as the
    // slide left it.
    FillInfo(orderChangeEvent->tableNow, false);
}

void UILeagueBase::OnTapEntry(UiWeeklyLeagueRow& row) {
    if (!m_interactive) {
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        const Ref<UIHome> homeUi = home ? home->UiHome() : nullptr;
        // While the table is not interactive, taps count only if one of the two profile hints is
        // showing.
        const bool profileHint =
            homeUi && (homeUi->IsHintShowing("leagueProfile0") || homeUi->IsHintShowing("leagueProfile1"));
        if (!profileHint) return;
    }
    const Ref<UiLeagueProfile> card = Game::Ui()->LeagueProfile();
    const std::optional<LeagueStateRow>& data = row.GetRowData();
    // A row without a loaded profile or data does nothing, and a card that is already open is not
    // replaced.
    if (!card || !row.GetProfile() || !data || card->IsShowing()) return;
    card->ShowProfile(*data, IsShowingResults());
}

void UILeagueBase::OnProfilesUpdated(EventBase& /*event*/) {
    if (!m_manager) return;
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) {
        if (!row->Owner()->ActiveSelf()) break;
        // Looks the profile up by the user id the row holds now, since the same row object may
        // show another user after a refill.
        row->SetProfileInfo(m_manager->GetProfile(row->UserId()));
    }
}
