#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "services/gameservices/GameServiceDefines.h"

/// "gameServicesSettings": our leaderboards, achievements and challenges and the games service's ids for them.
class GameServicesSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    /// The first record with this program-wide id, or null.
    const GameServiceDefines::LeaderboardRecord* GetLeaderboardById(const std::string& id) const;
    const GameServiceDefines::AchievementRecord* GetAchievementById(const std::string& id) const;
    const GameServiceDefines::ChallengeRecord* GetChallengeById(const std::string& id) const;
    const GameServiceDefines::ChallengeRecord* GetChallengeByPlatformId(const std::string& id,
                                                                        GameServiceDefines::Provider provider) const;
    const std::vector<GameServiceDefines::ChallengeRecord>& Challenges() const { return m_challenges; }

    std::vector<GameServiceDefines::LeaderboardRecord> m_leaderboards;
    std::vector<GameServiceDefines::AchievementRecord> m_achievements;
    std::vector<GameServiceDefines::ChallengeRecord> m_challenges;
};
