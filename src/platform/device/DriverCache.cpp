/*
 * Works out where the driver's shader cache lies, measures the room there, and turns the cache off
 * through the environment when too little is left.
 */
#include "platform/device/DriverCache.h"

#include <sys/statvfs.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace DriverCache {

namespace {

// A variable that is set but empty counts as unset.
std::filesystem::path FromSetting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path Folder() {
    if (std::filesystem::path own = FromSetting("MESA_SHADER_CACHE_DIR"); !own.empty()) return own;
    if (std::filesystem::path cache = FromSetting("XDG_CACHE_HOME"); !cache.empty()) return cache / "mesa_shader_cache";
    if (std::filesystem::path home = FromSetting("HOME"); !home.empty()) return home / ".cache" / "mesa_shader_cache";
    return {};
}

// Climbs from the folder to its parents, as the cache may not have been made yet. The root is its
// own parent, which ends the climb.
uint64_t RoomFor(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::path at = std::filesystem::absolute(folder, error); !at.empty(); at = at.parent_path()) {
        struct statvfs disk{};
        if (std::filesystem::exists(at, error) && statvfs(at.c_str(), &disk) == 0) {
            return uint64_t(disk.f_bavail) * disk.f_frsize;
        }
        if (at == at.parent_path()) break;
    }
    return 0;
}

// Either variable, whatever its value, counts as the user's choice. Room that cannot be read comes
// back as 0, so the cache is turned off then too.
bool KeepNoneOnAFullDisk() {
    if (std::getenv("MESA_SHADER_CACHE_DISABLE") || std::getenv("MESA_GLSL_CACHE_DISABLE")) return false;
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return false;
    const uint64_t room = RoomFor(folder);
    if (room >= LEAST_ROOM) return false;
    Log::Warning("DriverCache: {} bytes are left for the shader cache in '{}'; the driver keeps none", room,
                 folder.string());
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
    return true;
}

}  // namespace DriverCache
