#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "foundation/extensions/ComparisonType.h"

/// The ids the games service knows our leaderboards, achievements and challenges by. The game names each by its
/// program-wide id (`m_gamecenterId`, such as "scorenormal"); the service's own id for the title is `m_playId`.
namespace GameServiceDefines {

inline constexpr long long SCORE_UNSET = -1;

enum class Provider { ZARNNET = 0, GAME_CENTER = 1, GOOGLE_PLAY = 2, GAME_CIRCLE = 3, PLAYFAB = 4, LOCAL_MOCK = 5 };

/// "GOOGLE_PLAY" and so on: the name a game server knows the provider by.
const char* ProviderName(Provider provider);

struct PlatformIdRecord {
    std::string m_gamecenterId;
    std::string m_playId;

    const std::string& Id() const { return m_gamecenterId; }
    const std::string& GetPlatformId(Provider provider) const {
        return provider == Provider::GOOGLE_PLAY ? m_playId : m_gamecenterId;
    }
    void Describe(Fields& fields);
};

struct LeaderboardRecord : PlatformIdRecord {
    /// A new score beats the old one when it stands in this relation to it.
    ComparisonType m_submissionComparison = ComparisonType::GREATER;

    void Describe(Fields& fields);
    bool operator<(const LeaderboardRecord& other) const { return m_gamecenterId < other.m_gamecenterId; }
};

struct AchievementRecord : PlatformIdRecord {};
struct ChallengeRecord : PlatformIdRecord {};

}  // namespace GameServiceDefines
