/*
 * Finds leaderboard, achievement and challenge records by scanning the lists that Describe ties to
 * named fields. The results point into those lists, so changing a list can leave an earlier result
 * dangling.
 */
#include "services/gameservices/GameServicesSettings.h"

#include "engine/core/Log.h"

using namespace GameServiceDefines;

REGISTER_TYPE(GameServicesSettings);

namespace {
// When two records share an id, the first in list order wins.
template <class T>
const T* FirstWithId(const std::vector<T>& records, const std::string& id) {
    for (const T& record : records) {
        if (record.m_gamecenterId == id) return &record;
    }
    return nullptr;
}
}  // namespace

void GameServicesSettings::Describe(Fields& fields) {
    fields("m_leaderboards", m_leaderboards);
    fields("m_achievements", m_achievements);
    fields("m_challenges", m_challenges);
}

const LeaderboardRecord* GameServicesSettings::GetLeaderboardById(const std::string& id) const {
    return FirstWithId(m_leaderboards, id);
}

const AchievementRecord* GameServicesSettings::GetAchievementById(const std::string& id) const {
    Log::Info("GameServices : Attempting to find achievement id : {}", id);
    return FirstWithId(m_achievements, id);
}

const ChallengeRecord* GameServicesSettings::GetChallengeById(const std::string& id) const {
    return FirstWithId(m_challenges, id);
}

// Goes from a service's id back to our record. The provider must be the one that issued the id,
// because each record is compared by its id for that provider alone.
const ChallengeRecord* GameServicesSettings::GetChallengeByPlatformId(const std::string& id, Provider provider) const {
    for (const ChallengeRecord& record : m_challenges) {
        if (record.GetPlatformId(provider) == id) return &record;
    }
    return nullptr;
}
