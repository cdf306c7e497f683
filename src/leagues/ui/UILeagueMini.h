#pragma once

#include "leagues/ui/UILeagueBase.h"

namespace Orvex {
class UITimerText;
}

/// The results screen's compact league table: the run's XP counts up on the player's row, which then moves to its
/// new place.
class UILeagueMini : public UILeagueBase {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide() override;
    LeagueSizeType GetLeagueSize() const override { return LeagueSizeType::MINI; }

    /// The score the run just ended with, which the player's row counts up by.
    void SetRunScore(int score) { m_runScore = score; }
    Sequence CoUpdateLeague();

private:
    Ref<UiWeeklyLeagueRow> LocalRow() const;

    Ref<Label> m_leagueName;
    Ref<Orvex::UITimerText> m_timer;
    int m_runScore = 0;
};
