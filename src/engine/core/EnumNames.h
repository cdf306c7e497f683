#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The names of an enumeration's members, read from the way the compiler prints them. It sees the values -8 to 255,
/// and above those the powers of two and the multiples of 100 up to 2,000.
class EnumTable {
public:
    struct Member {
        int64_t value;
        std::string name;
    };

    template <class E>
    static const EnumTable& Of() {
        static const EnumTable table(Print<E>(std::make_integer_sequence<int, PROBE_COUNT>()),
                                     [](int probe) { return static_cast<int64_t>(static_cast<E>(probe)); });
        return table;
    }

    /// In rising order of value.
    std::span<const Member> Members() const { return m_members; }
    /// The number itself for a value without a name.
    std::string NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;

private:
    static constexpr int PROBE_COUNT = 264 + 23 + 18;
    static constexpr int Probe(int i) { return i < 264 ? i - 8 : i < 287 ? 1 << (i - 256) : (i - 284) * 100; }

    template <auto... Values>
    static const char* PrintValues() {
        return __PRETTY_FUNCTION__;
    }
    template <class E, int... I>
    static const char* Print(std::integer_sequence<int, I...>) {
        return PrintValues<static_cast<E>(Probe(I))...>();
    }

    EnumTable(std::string_view printed, int64_t (*narrow)(int));

    std::vector<Member> m_members;
};

template <class E>
std::string EnumName(E value) {
    return EnumTable::Of<E>().NameOf(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = EnumTable::Of<E>().ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTable::Of<E>().Members()) values.push_back(static_cast<E>(member.value));
    return values;
}
