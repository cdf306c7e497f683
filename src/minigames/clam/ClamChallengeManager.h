#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// The clam's challenges and their targets.
// PENDING: clam challenges: the quests, their timing and their rewards. Until then no challenge is ever active.
class ClamChallengeManager : public Asset {
public:
    /// Whether a challenge runs now; with a minigame id, one for that minigame (the id compared ignoring case).
    bool HasActiveClamChallange(const std::string& minigameId = "") const;
    /// Keeps the higher of the challenge's stored score and this one.
    void PostMinigameScore(int score);
    int GetQuestTargetScore() const;
};
