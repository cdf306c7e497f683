#include "engine/core/Tracked.h"

#include <vector>

namespace {

struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

SlotTable& Slots() {
    // Statics that hold a Tracked die in no particular order, so the table has to outlast them all.
    [[clang::no_destroy]] static SlotTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    SlotTable& table = Slots();
    if (table.free.empty()) {
        table.free.push_back(static_cast<uint32_t>(table.generations.size()));
        table.generations.push_back(1);
        LifeId::s_generations = table.generations.data();
    }
    m_life = {table.free.back(), table.generations[table.free.back()]};
    table.free.pop_back();
}

Tracked::~Tracked() { EndLife(); }

void Tracked::EndLife() {
    if (!m_life.IsAlive()) return;
    SlotTable& table = Slots();
    if (++table.generations[m_life.slot] != 0) table.free.push_back(m_life.slot);
}
