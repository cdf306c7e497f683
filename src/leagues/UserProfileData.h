#pragma once

#include <string>
#include <vector>

#include "leagues/records/XpEventStats.h"

class Fields;

/// Base of the record that a game adds to a league profile as the JSON text `customData`, named
/// `UserProfileData::CustomDataBase`. It stands outside the profile so that the host can name it without this header.
struct UserProfileCustomData {
    virtual ~UserProfileCustomData() = default;
    virtual void Describe(Fields& fields);

    int v = 1;
};

/// How a player appears in a league: the profile the league server keeps for every player.
struct UserProfileData {
    using CustomDataBase = UserProfileCustomData;

    void Describe(Fields& fields);
    int GetAllTimeEventStat(const std::string& eventId, int stat) const {
        return XpEventStats::GetEventStat(evStats, eventId, stat);
    }

    std::string id;
    std::string displayName;
    int rank = 0;                                  ///< 0 is the lowest league.
    int rankBest = 0;                              ///< The best league ever reached.
    int streak = 0;                                ///< Kept by the server; an input of the title's XP rule.
    std::vector<XpEventStats::EventStat> evStats;  ///< All-time statistics.
    std::string flag;                              ///< A two-letter country code.
    std::string customData;                        ///< JSON of the title's custom record.
};
