#include "minigames/clam/ClamChallengeManager.h"

// PENDING: the challenge in play, with the clam challenges.
bool ClamChallengeManager::HasActiveClamChallange(const std::string&) const { return false; }

// PENDING: the challenge's stored score, with the clam challenges.
void ClamChallengeManager::PostMinigameScore(int) {}

// PENDING: the quest's target, with the clam challenges.
int ClamChallengeManager::GetQuestTargetScore() const { return 0; }
