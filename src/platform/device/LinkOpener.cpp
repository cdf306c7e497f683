#include "platform/device/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/core/Log.h"
#include "platform/encoding/Url.h"

void LinkOpener::Open(const std::string& link) {
    const std::string scheme = Url::Scheme(link);
    if (scheme.empty() || scheme == "file") {
        Log::Warning("LinkOpener: refusing to open '{}'", link);
        return;
    }
    Launch(link);
}

void LinkOpener::OpenFolder(const std::filesystem::path& folder) { Launch(std::filesystem::absolute(folder)); }

void LinkOpener::Launch(std::string target) {
    if (m_recordOnly) {
        m_recorded.push_back(std::move(target));
        return;
    }

    std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    char program[] = "xdg-open";
    char* arguments[] = {program, target.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ)) {
        Log::Warning("LinkOpener: could not run {}: {}", program, std::strerror(error));
    } else {
        m_children.push_back(child);
    }
}
