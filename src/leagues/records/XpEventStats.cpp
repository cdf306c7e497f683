/*
 * Keeps per-event counters in a plain list searched by id. Writers go through GetEventStats, which
 * creates or pads an entry so that the fixed indices exist; GetEventStat only reads and changes
 * nothing.
 */
#include "leagues/records/XpEventStats.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace XpEventStats {

void EventStat::Describe(Fields& fields) {
    fields("id", id);
    fields("s", s);
}

int GetEventStat(const std::vector<EventStat>& evStats, const std::string& eventId, int stat) {
    for (const EventStat& entry : evStats) {
        if (entry.id == eventId && stat >= 0 && static_cast<size_t>(stat) < entry.s.size()) return entry.s[stat];
    }
    return 0;
}

std::vector<int>& GetEventStats(std::vector<EventStat>& evStats, const std::string& eventId) {
    auto found = std::ranges::find(evStats, eventId, &EventStat::id);
    if (found == evStats.end()) {
        evStats.push_back({eventId, {}});
        // The append may reallocate the list, so the iterator is taken again. For the same reason
        // the returned reference lasts only until the next append.
        found = evStats.end() - 1;
    }
    if (found->s.size() < TOTAL) found->s.resize(TOTAL, 0);
    return found->s;
}

void AddExperienceEvent(std::vector<EventStat>& evStats, const std::string& eventId, int xpRaw, int /*xpMod*/) {
    std::vector<int>& stats = GetEventStats(evStats, eventId);
    stats[XP_COUNT] += 1;
    stats[XP_SUM] += xpRaw;
    // The best starts at 0, so a negative score changes the count and sum only.
    if (xpRaw > stats[XP_BEST]) stats[XP_BEST] = xpRaw;
}

}  // namespace XpEventStats
