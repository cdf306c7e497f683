#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

/// Hands links to the desktop, without a shell, and learns nothing of what becomes of them.
class LinkOpener {
public:
    /// With `recordOnly` nothing is opened, and tests read what would have been from Recorded.
    explicit LinkOpener(bool recordOnly) : m_recordOnly(recordOnly) {}

    /// Links can come from servers, so one without a scheme, or to a local file, is refused with a warning.
    void Open(const std::string& link);
    /// Shows a folder in the file browser.
    void OpenFolder(const std::filesystem::path& folder);

    const std::vector<std::string>& Recorded() const { return m_recorded; }

private:
    void Launch(std::string target);

    bool m_recordOnly;
    std::vector<std::string> m_recorded;
    std::vector<pid_t> m_children;
};
