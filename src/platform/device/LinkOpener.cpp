/*
 * Starts the desktop's opener as a child process for each link or folder and does not wait for it.
 * Finished children are collected at the next launch or when the unopened targets are asked for,
 * and their exit status decides whether the target joins that list.
 */
#include "platform/device/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "platform/encoding/Url.h"

void LinkOpener::Open(const std::string& link) {
    const std::string scheme = Url::Scheme(link);
    if (scheme.empty() || scheme == "file") {
        Log::Warning("LinkOpener: refusing to open '{}'", link);
        return;
    }
    Launch(link, link);
}

void LinkOpener::OpenFolder(const std::filesystem::path& folder, const std::filesystem::path& sought) {
    // Made absolute, so that IsFolder can tell it from a link by its leading slash.
    const std::string shown = std::filesystem::absolute(folder);
    Launch(shown, sought.empty() ? shown : std::filesystem::absolute(sought).string());
}

void LinkOpener::Launch(std::string target, std::string told) {
    if (m_recordOnly) {
        if (m_recordAsUnopened) m_unopened.push_back(std::move(told));
        m_recorded.push_back(std::move(target));
        return;
    }

    Reap();
    // The arguments must be writable arrays. The target is a single argument that no shell splits
    // or expands, and it is moved away only after the spawn has returned.
    char program[] = "xdg-open";
    char* arguments[] = {program, target.data(), nullptr};
    pid_t child = 0;
    // The error is returned, not put in errno. No child exists then, so the target is unopened at
    // once.
    if (const int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ)) {
        Log::Warning("LinkOpener: could not run {}: {}", program, std::strerror(error));
        m_unopened.push_back(std::move(told));
    } else {
        m_children.push_back({child, std::move(target), std::move(told)});
    }
}

void LinkOpener::Reap() {
    std::erase_if(m_children, [this](Child& child) {
        int status = 0;
        // WNOHANG gives 0 for a child that still runs; it stays listed for the next call.
        const pid_t ended = waitpid(child.pid, &status, WNOHANG);
        if (ended == 0) return false;
        // One that cannot be waited for any more tells nothing.
        if (ended < 0) return true;
        // The opener ends with 0 once it has handed the link on; otherwise it found nothing to open it with.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Log::Warning("LinkOpener: the desktop could not open '{}'", child.target);
            m_unopened.push_back(std::move(child.told));
        }
        return true;
    });
}

std::vector<std::string> LinkOpener::TakeUnopened() {
    if (!m_children.empty()) Reap();
    // The list is left empty, so each failure is told once.
    return std::exchange(m_unopened, {});
}
