#include "minigames/achievements/AchievementManager.h"

// PENDING: the single-session progress cleared, with the achievements.
void AchievementManager::InitSession() {}

// PENDING: the minigame score types advanced, with the achievements.
void AchievementManager::OnMinigameScore(const std::string&, int) {}
