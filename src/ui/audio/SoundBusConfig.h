#pragma once

#include <string>

#include "engine/core/Fields.h"

/// Which buses give way first when too many voices want to be heard. Lower is more important.
// NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
enum class BusPriority { Essential = 0, Music = 1, High = 2, Default = 3, Low = 4, Trivial = 5 };

/// One bus of a sound bank: a name that sounds are routed by, a volume and a priority.
struct SoundBusConfig {
    static constexpr const char* DEFAULT_BUS_NAME = "SFX";
    static constexpr const char* DEFAULT_MUSIC_NAME = "Music";

    static SoundBusConfig CreateDefaultBus() { return {DEFAULT_BUS_NAME, 1, BusPriority::Default}; }
    static SoundBusConfig CreateDefaultMusicBus() { return {DEFAULT_MUSIC_NAME, 1, BusPriority::Music}; }

    void Describe(Fields& fields) {
        fields("name", name);
        fields("volume", volume);
        fields("priority", priority);
    }

    std::string name;
    float volume = 1;
    BusPriority priority = BusPriority::Default;
};
