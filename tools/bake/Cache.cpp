/*
 * Maps a hash of the inputs to a folder that appears only when its content is complete. Get fills
 * a draft under a lock and renames it into place, and renews the folder's time on each use; Prune
 * goes by that time.
 */
#include "bake/Cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr auto KEPT_FOR = std::chrono::days(7);

const fs::path& Root() {
    static const fs::path s_root = [] {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        // An empty variable counts as unset.
        const fs::path base = cache && *cache ? cache : fs::path(home ? home : ".") / ".cache";
        fs::create_directories(base / "pelluna/bake");
        return base / "pelluna/bake";
    }();
    return s_root;
}

/// Holds a lock file for as long as it lives.
class FileLock {
public:
    // Each lock opens the file anew, so flock also excludes threads of one process. O_CLOEXEC
    // keeps programs started meanwhile from inheriting the lock.
    explicit FileLock(const fs::path& path) : m_file(open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
        flock(m_file, LOCK_EX);
    }
    FileLock(const FileLock&) = delete;
    ~FileLock() { close(m_file); }

private:
    int m_file;
};

}  // namespace

fs::path Cache::Get(std::string_view inputs, const std::function<void(const fs::path&)>& make) {
    const fs::path folder = Root() / Files::Hash(inputs);
    if (!fs::exists(folder)) {
        const fs::path lockFile = folder.string() + ".lock";
        const FileLock lock(lockFile);
        // Another baker may have made the folder while this one waited.
        if (!fs::exists(folder)) {
            const fs::path draft = folder.string() + ".draft";
            // A bake that was cut short can leave a half-filled draft.
            fs::remove_all(draft);
            fs::create_directories(draft);
            make(draft);
            fs::rename(draft, folder);
        }
        fs::remove(lockFile);
    }
    fs::last_write_time(folder, fs::file_time_type::clock::now());
    return folder;
}

void Cache::Prune() {
    const auto limit = fs::file_time_type::clock::now() - KEPT_FOR;
    for (const auto& entry : fs::directory_iterator(Root())) {
        // Another baker may rename or prune the entry at any moment.
        std::error_code error;
        // A failed query returns the earliest possible time, which would look old, so the error is
        // checked too.
        if (entry.last_write_time(error) < limit && !error) fs::remove_all(entry.path(), error);
    }
}
