/*
 * Plays the results screen's league update whenever the panel is shown. A queued event picks the
 * animation, and with none queued the current table is simply filled in. A placing change is
 * looked for before an XP change, so a run that moved the player shows the move. Input is off
 * while the sequence runs, and the event is consumed only once its animation has finished.
 */
#include "leagues/ui/UILeagueMini.h"

#include "engine/canvas/graphics/Label.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UiWeeklyLeagueRow.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITimerText.h"

REGISTER_TYPE(UILeagueMini);

void UILeagueMini::Describe(Fields& fields) {
    UILeagueBase::Describe(fields);
    fields.Required("leagueName", m_leagueName);
    fields("timer", m_timer);
}

void UILeagueMini::Show() {
    UILeagueBase::Show();
    StartSequence(CoUpdateLeague());
    if (m_manager)
        m_manager->Events().RegisterEventListener<EventProfilesUpdated>({this, &UILeagueBase::OnProfilesUpdated});
}

void UILeagueMini::Hide() {
    if (!IsShowing()) return;
    UILeagueBase::Hide();
    if (!m_manager) return;
    const EventQueue::Listener listener{this, &UILeagueBase::OnProfilesUpdated};
    // Show registers the listener only when there is a manager, and the queue treats removing an
    // unregistered listener as an error.
    if (m_manager->Events().IsRegistered<EventProfilesUpdated>(listener)) {
        m_manager->Events().UnregisterEventListener<EventProfilesUpdated>(listener);
    }
}

// Skips inactive rows, which still sit in the row list. The result is null when the player has no
// visible row, so callers must check it.
Ref<UiWeeklyLeagueRow> UILeagueMini::LocalRow() const {
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) {
        if (row->Owner()->ActiveSelf() && m_manager && m_manager->IsLocalPlayer(row->UserId())) return row;
    }
    return nullptr;
}

Sequence UILeagueMini::CoUpdateLeague() {
    SetInteractive(false);
    if (!m_manager) co_return;
    const LeagueSnapshot::Ptr current = m_manager->GetCurrentLeagueState();
    // Without a table there is no league to name: the title waits for one.
    m_leagueName->SetText(current ? fmt::format(fmt::runtime(StringTable::Localise("GAME/LEAGUE_TITLE")),
                                                TermDefines::GetLeagueName(current->GetLeagueRank()))
                                  : "");
    if (m_timer) m_timer->Set(m_manager->GetLeagueTimeRemaining(), false, 3, true);

    if (const auto change = m_manager->Events().GetEventByType<EventPlacingChange>()) {
        change->MatchIdsOnPrevSnapshot();
        // Starting from the previous table lets the score count up in the player's old place
        // before CoShowOrderChange moves the row.
        FillInfo(change->tablePrev, false);
        FocusOnPlacement(change->tablePrev->GetLocalUserRowIndex());
        if (const Ref<UiWeeklyLeagueRow> row = LocalRow(); row && m_runScore > 0) co_await row->TallyScore(m_runScore);
        co_await Seconds(0.2f);
        co_await CoShowOrderChange(change, m_runScore);
        change->Consume();
    } else if (const auto xp = m_manager->Events().GetEventByType<EventXpChange>()) {
        FillInfo(xp->currSnapshot, false);
        if (const Ref<UiWeeklyLeagueRow> row = LocalRow()) {
            // The table just filled in is the current one, so the old XP is put back for the tally
            // to count up from.
            row->SetDisplayedXp(xp->xpPrev);
            FocusOnPlacement(current ? current->GetLocalUserRowIndex() : 0);
            if (m_runScore > 0) co_await row->TallyScore(m_runScore);
        }
        xp->Consume();
    } else {
        FillInfo(current, false);
        if (current) FocusOnPlacement(current->GetLocalUserRowIndex());
    }
    SetInteractive(true);
}
