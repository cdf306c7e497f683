#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// Achievements, their progress and their claims.
// PENDING: achievements: their types, tiers, progress, toasts and claims.
class AchievementManager : public Asset {
public:
    /// A minigame or a run begins: the single-session counts start again.
    void InitSession();
    /// A minigame ended with that score.
    void OnMinigameScore(const std::string& minigameId, int score);
};
