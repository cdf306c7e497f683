#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Links that a later launch of the game hands to the game already running on the same profile, as a phone hands a
/// tapped link to the app that is open. The running game listens on a socket in its profile's folder, which only its
/// own user may reach; a launch with a link tries that socket first, and exits once the link is taken.
///
/// A link is only text here: the inbox never opens it, and never reads it as a file or a path.
class LinkInbox {
public:
    static constexpr const char* SOCKET_NAME = "links.socket";
    /// Longer links are cut to this. Nothing this long is a link the game could take, so it stays one that is refused.
    static constexpr size_t MAX_LINK_BYTES = 16 * 1024;

    /// Listens in the profile's folder, unless a game that runs on it already listens there.
    explicit LinkInbox(const std::filesystem::path& profile);
    ~LinkInbox();
    LinkInbox(const LinkInbox&) = delete;
    LinkInbox& operator=(const LinkInbox&) = delete;

    bool IsListening() const { return m_socket >= 0; }

    /// Called on the inbox's own thread with each link, first with those that came while there was none. An empty
    /// function keeps the links that come until the next receiver.
    void SetReceiver(std::function<void(std::string)> receiver);

    enum class Handover {
        /// The running game has the link.
        HANDED,
        /// No game runs on that profile: start one.
        NO_GAME,
        /// A game listens, but did not take the link.
        FAILED,
    };
    /// Whether a game runs on that profile now: two games on one save would write over each other's progress.
    static bool GameRunsOn(const std::filesystem::path& profile);

    /// Gives the link to the game that runs on that profile. `why` says what went wrong, unless it was handed.
    static Handover HandOver(const std::filesystem::path& profile, const std::string& link, std::string& why);

private:
    void Listen();
    void Take(int connection);
    void Deliver(std::string link);

    std::filesystem::path m_path;
    int m_socket = -1;
    /// Wakes the thread to end it.
    int m_wake = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::function<void(std::string)> m_receiver;
    std::vector<std::string> m_waiting;
};
