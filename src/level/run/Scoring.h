#pragma once

#include "engine/core/Delegate.h"

/// The points of one run, and the best score kept as the persistent statistic "best".
///
/// Points come from stars and finished combos. The HUD's counter follows every change, counting up unless the points
/// are added instantly.
class Scoring {
public:
    static constexpr const char* BEST_STAT = "best";
    static constexpr const char* LEADERBOARD = "scorenormal";

    int Points() const { return m_score; }
    void Init() {}
    /// A new run: no points, no new best.
    void InitSession();
    /// Counted points run `onComplete` when the HUD's counter has caught up; instant ones never do.
    void AddScore(int points, bool instant, Action<> onComplete = {});
    /// Keeps a higher score as the best, and posts it to the leaderboard. A first score is not a new best.
    void Submit();
    static int GetBestScore();
    bool IsNewBest() const { return m_isNewBest; }

private:
    int m_score = 0;
    bool m_isNewBest = false;
};
