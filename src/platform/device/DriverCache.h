#pragma once

#include <cstdint>
#include <filesystem>

/// The cache of compiled shaders that the desktop's GL driver keeps on the disk. The driver maps part of it into
/// memory, and on a disk with no room left touching that part ends the game at once (a bus error) as it compiles its
/// next shader. So on such a disk the driver is asked to keep no cache: shaders are compiled afresh, which is slower
/// to start but loses nothing.
namespace DriverCache {

/// Less room than this on the cache's disk, in bytes, and the driver keeps no cache.
constexpr uint64_t LEAST_ROOM = 64ull << 20;

/// Where the driver keeps its cache: its own setting, or the user's cache folder.
std::filesystem::path Folder();
/// The room left on the disk that holds `folder`, or on the nearest folder above it that exists; 0 when none can be
/// read.
uint64_t RoomFor(const std::filesystem::path& folder);
/// Asks the driver, before it starts, to keep no cache when its disk has less than LEAST_ROOM, unless the user has
/// said otherwise. True when it was asked.
bool KeepNoneOnAFullDisk();

}  // namespace DriverCache
