/*
 * Builds an enumeration's name table by cutting up the compiler's printed list of probed values,
 * then answers lookups between value and name by scanning it.
 */
#include "engine/core/EnumNames.h"

#include <algorithm>

EnumTable::EnumTable(std::string_view printed, int64_t (*narrow)(int)) {
    // Clang prints "... [Values = <(Fin)-1, Fin::TAIL, ...>]"; GCC has braces for the angle brackets.
    printed.remove_prefix(printed.find("Values = ") + 10);
    printed.remove_suffix(2);
    for (int i = 0; i < PROBE_COUNT; ++i) {
        const std::string_view item = printed.substr(0, printed.find(", "));
        printed.remove_prefix(std::min(item.size() + 2, printed.size()));
        const std::string_view name = item.substr(item.find_last_of(":)") + 1);
        const bool isNumber = name.empty() || name.front() == '-' || (name.front() >= '0' && name.front() <= '9');
        // Several probes can cast to one member: in an enumeration of uint8_t, 256 becomes 0
        // again, so a name already stored is skipped.
        if (!isNumber && !ValueOf(name)) m_members.push_back({narrow(Probe(i)), std::string(name)});
    }
    // Probing order is not value order: in such an enumeration -8 is probed first but stored as
    // 248.
    std::ranges::sort(m_members, {}, &Member::value);
}

std::string EnumTable::NameOf(int64_t value) const {
    const auto found = std::ranges::find(m_members, value, &Member::value);
    return found != m_members.end() ? found->name : std::to_string(value);
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(m_members, name, &Member::name);
    return found != m_members.end() ? std::optional(found->value) : std::nullopt;
}
