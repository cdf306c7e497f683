/*
 * Turns the day and hour of a content entry into a time. The constructor settles the epoch through
 * the store, and CycleOf and At both count from it, so runs of one entry differ only by the cycle
 * number.
 */
#include "server/central/ContentTimeline.h"

#include <fstream>
#include <sstream>

#include "server/core/ServerStore.h"

ContentTimeline::ContentTimeline(ServerStore& store, int64_t nowMs) : m_now(nowMs) {
    if (const std::optional<std::string> saved = store.Meta("epoch")) {
        m_epoch = std::stoll(*saved);
    } else {
        m_epoch = nowMs - nowMs % DAY_MS;
        store.SetMeta("epoch", std::to_string(m_epoch));
    }
}

int64_t ContentTimeline::CycleOf(int64_t ms) const {
    const int64_t cycleMs = CYCLE_DAYS * DAY_MS;
    const int64_t since = ms - m_epoch;
    // Rounds down before the epoch too, where plain division would round towards zero: 1 ms before
    // it is cycle -1, not 0.
    return since >= 0 ? since / cycleMs : -((-since + cycleMs - 1) / cycleMs);
}

int64_t ContentTimeline::At(int64_t cycle, const nlohmann::json& entry) const {
    const int64_t day = entry.value("day", int64_t(0));
    const double hour = entry.value("hour", 0.0);
    return m_epoch + (cycle * CYCLE_DAYS + day) * DAY_MS + int64_t(hour * double(HOUR_MS));
}

nlohmann::json ContentTimeline::ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) return nullptr;
    std::stringstream text;
    text << stream.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false, true);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}
