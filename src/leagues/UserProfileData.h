#pragma once

#include <string>
#include <vector>

#include "leagues/records/XpEventStats.h"

class Fields;

/// How a player appears in a league: the profile the league server keeps for every player. The host's header
/// includes this one, so keep it light.
struct UserProfileData {
    /// Base of the record that a game adds to the profile as the JSON text `customData`.
    struct CustomDataBase {
        virtual ~CustomDataBase() = default;
        virtual void Describe(Fields& fields);

        int v = 1;
    };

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
