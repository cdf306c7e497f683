#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Hands links to the desktop, without a shell. The desktop's opener says, when it ends, whether it found anything to
/// open a link with; the links it could not open are kept for the game to tell the player.
class LinkOpener {
public:
    /// With `recordOnly` nothing is opened, and tests read what would have been from Recorded.
    explicit LinkOpener(bool recordOnly) : m_recordOnly(recordOnly) {}

    /// Links can come from servers, so one without a scheme, or to a local file, is refused with a warning.
    void Open(const std::string& link);
    /// Shows a folder in the file browser. `sought` is what the player will look for in it, such as the file just saved
    /// there: when the desktop cannot show the folder, that is what `TakeUnopened` names instead.
    void OpenFolder(const std::filesystem::path& folder, const std::filesystem::path& sought = {});
    /// Whether a target of `TakeUnopened` is a folder or a file in one: these go to the desktop as absolute paths, and
    /// links always carry a scheme.
    static bool IsFolder(std::string_view target) { return target.starts_with('/'); }

    /// The links and folders that the desktop could not open since the last call, oldest first. An opener still
    /// running has not failed yet.
    std::vector<std::string> TakeUnopened();

    const std::vector<std::string>& Recorded() const { return m_recorded; }
    /// For tests that record: from now on each recorded link stands for one that the desktop could not open, as on a
    /// machine with no web browser.
    void RecordAsUnopened(bool unopened) { m_recordAsUnopened = unopened; }

private:
    struct Child {
        pid_t pid;
        std::string target;
        std::string told;  ///< What the player is told of when it cannot be opened.
    };

    void Launch(std::string target, std::string told);
    void Reap();

    bool m_recordOnly;
    bool m_recordAsUnopened = false;
    std::vector<std::string> m_recorded;
    std::vector<Child> m_children;
    std::vector<std::string> m_unopened;
};
