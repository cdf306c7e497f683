/*
 * Passes links between two launches over a Unix socket in the profile's folder. The running game's
 * thread polls the socket, reads one link per connection, hands it to the receiver or stores it,
 * and then answers. The later launch sends its link, closes its sending side and waits for that
 * answer. The mutex guards the receiver and the waiting links; the descriptors are set before the
 * thread starts and closed only after it has ended.
 */
#include "platform/device/LinkInbox.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"

namespace {

// Connections are served one at a time, so others queue here meanwhile.
constexpr int QUEUED_CONNECTIONS = 4;
/// A launch that connects and then says nothing does not hold up the next one for longer than this.
constexpr timeval READ_PATIENCE{.tv_sec = 2, .tv_usec = 0};
/// How long a launch waits for the running game to take its link.
constexpr timeval ANSWER_PATIENCE{.tv_sec = 5, .tv_usec = 0};
// Take sends this and HandOver compares the whole of it, so it must stay shorter than HandOver's
// answer buffer.
constexpr std::string_view TAKEN = "taken\n";

/// Nothing when the path does not fit in a socket address.
std::optional<sockaddr_un> AddressOf(const std::filesystem::path& path) {
    // The path needs room for its closing zero as well: with the 108 bytes that Linux gives
    // sun_path, 107 characters still fit.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Closed on exec, so that a program the game starts does not inherit the socket.
int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool Connect(int fd, const sockaddr_un& address) {
    return connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

/// Whether a game listens at the address now.
bool SomebodyListens(const sockaddr_un& address) {
    const int probe = NewSocket();
    if (probe < 0) return false;
    const bool listens = Connect(probe, address);
    close(probe);
    return listens;
}

}  // namespace

LinkInbox::LinkInbox(const std::filesystem::path& profile) : m_path(profile / SOCKET_NAME) {
    const std::optional<sockaddr_un> address = AddressOf(m_path);
    if (!address) {
        Log::Warning("LinkInbox: the profile's folder is too deep for its socket; a later launch cannot hand links on");
        return;
    }
    const int fd = NewSocket();
    if (fd < 0) {
        Log::Warning("LinkInbox: no socket: {}", std::strerror(errno));
        return;
    }
    // Binding creates the socket file and fails with EADDRINUSE if one is there, whether or not a
    // game still listens on it. Only a connection tells the two apart, so one is tried before the
    // file is removed.
    const auto bind = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0; };
    bool bound = bind();
    if (!bound && errno == EADDRINUSE) {
        if (SomebodyListens(*address)) {
            Log::Warning("LinkInbox: another game runs on this profile and takes its links");
            close(fd);
            return;
        }
        // Left by a game that did not end cleanly.
        unlink(m_path.c_str());
        bound = bind();
    }
    // Connections are refused until listen, so the file's rights are narrowed before anyone can
    // get through.
    if (!bound || chmod(m_path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(fd, QUEUED_CONNECTIONS) != 0) {
        Log::Warning("LinkInbox: cannot listen at {}: {}", m_path.string(), std::strerror(errno));
        close(fd);
        return;
    }
    m_wake = eventfd(0, EFD_CLOEXEC);
    if (m_wake < 0) {
        Log::Warning("LinkInbox: cannot listen: {}", std::strerror(errno));
        close(fd);
        unlink(m_path.c_str());
        return;
    }
    // Set only once everything else has succeeded: the destructor takes a negative socket to mean
    // that there is no thread to end, and no socket file of its own to remove.
    m_socket = fd;
    m_thread = std::thread(&LinkInbox::Listen, this);
}

// The thread uses both descriptors, so it is joined before they are closed. An inbox that never
// listened leaves the socket file alone, since it may belong to another game.
LinkInbox::~LinkInbox() {
    if (m_socket < 0) return;
    const uint64_t one = 1;
    if (write(m_wake, &one, sizeof(one)) < 0) Log::Warning("LinkInbox: cannot wake its thread");
    m_thread.join();
    close(m_socket);
    close(m_wake);
    unlink(m_path.c_str());
}

// The waiting links are delivered on the caller's thread, later ones on the inbox's. Both happen
// under a mutex that is not recursive, so a receiver must not call SetReceiver.
void LinkInbox::SetReceiver(std::function<void(std::string)> receiver) {
    std::vector<std::string> waiting;
    {
        const std::scoped_lock lock(m_mutex);
        m_receiver = std::move(receiver);
        if (m_receiver) waiting = std::exchange(m_waiting, {});
        // Delivered under the lock, so that they stay ahead of any link that comes meanwhile.
        for (std::string& link : waiting) m_receiver(std::move(link));
    }
}

void LinkInbox::Deliver(std::string link) {
    const std::scoped_lock lock(m_mutex);
    if (m_receiver) {
        m_receiver(std::move(link));
    } else {
        m_waiting.push_back(std::move(link));
    }
}

// Sleeps without a time limit until a connection or the destructor's wake-up comes. The wake-up is
// looked at first, so that queued connections do not delay the end.
void LinkInbox::Listen() {
    pollfd watched[] = {{.fd = m_socket, .events = POLLIN, .revents = 0},
                        {.fd = m_wake, .events = POLLIN, .revents = 0}};
    while (true) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Log::Warning("LinkInbox: stops listening: {}", std::strerror(errno));
            return;
        }
        if (watched[1].revents) return;
        if (!(watched[0].revents & POLLIN)) continue;
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Take(connection);
        close(connection);
    }
}

void LinkInbox::Take(int connection) {
    // The socket file is the user's own, but a folder's rights can be changed: the sender is checked as well.
    ucred sender{};
    socklen_t size = sizeof(sender);
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &sender, &size) != 0 || sender.uid != geteuid()) {
        Log::Warning("LinkInbox: refused a link from another user");
        return;
    }
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &READ_PATIENCE, sizeof(READ_PATIENCE));
    std::string link;
    char buffer[4096];
    while (true) {
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::Warning("LinkInbox: a link did not arrive whole: {}", std::strerror(errno));
            return;
        }
        // The link never grows past the limit, so the subtraction cannot wrap: with 16000 bytes
        // held and 4096 received, 384 are kept. What is over is still read and dropped, which lets
        // the sender finish and wait for its answer.
        link.append(buffer, std::min(static_cast<size_t>(got), MAX_LINK_BYTES - link.size()));
    }
    // A game that starts while this one runs knocks, to learn whether the profile is taken, and says nothing.
    if (link.empty()) return;
    // Answered only after delivery, so "taken" means that the receiver was called or the link is
    // stored. If the sender has gone, MSG_NOSIGNAL gives an error instead of a signal that would
    // end the game.
    Deliver(std::move(link));
    send(connection, TAKEN.data(), TAKEN.size(), MSG_NOSIGNAL);
}

// Connects and closes without sending a byte, which Take reads as an empty link and ignores.
bool LinkInbox::GameRunsOn(const std::filesystem::path& profile) {
    const std::optional<sockaddr_un> address = AddressOf(std::filesystem::absolute(profile) / SOCKET_NAME);
    return address && SomebodyListens(*address);
}

LinkInbox::Handover LinkInbox::HandOver(const std::filesystem::path& profile, const std::string& link,
                                        std::string& why) {
    const std::optional<sockaddr_un> address = AddressOf(std::filesystem::absolute(profile) / SOCKET_NAME);
    if (!address) return Handover::NO_GAME;
    const int fd = NewSocket();
    if (fd < 0) {
        why = std::strerror(errno);
        return Handover::FAILED;
    }
    if (!Connect(fd, *address)) {
        // Kept at once, because close may change errno. No socket file, or one that nobody listens
        // on, means that no game runs; other errors are failures.
        const int error = errno;
        close(fd);
        if (error == ENOENT || error == ECONNREFUSED) return Handover::NO_GAME;
        why = std::strerror(error);
        return Handover::FAILED;
    }
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &ANSWER_PATIENCE, sizeof(ANSWER_PATIENCE));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &ANSWER_PATIENCE, sizeof(ANSWER_PATIENCE));
    // A send may take only part of the link, so the rest is sent from where it stopped. After a
    // timeout or an error the answer is still read.
    size_t sent = 0;
    while (sent < link.size()) {
        const ssize_t wrote = send(fd, link.data() + sent, link.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
    }
    // Take reads until the stream ends. Without this it would wait for more while this side waits
    // for its answer. An empty link gets no answer and so ends as FAILED.
    shutdown(fd, SHUT_WR);
    char answer[16] = {};
    ssize_t got = 0;
    do {
        got = recv(fd, answer, sizeof(answer) - 1, 0);
    } while (got < 0 && errno == EINTR);
    close(fd);
    if (got > 0 && std::string_view(answer, static_cast<size_t>(got)) == TAKEN) return Handover::HANDED;
    why = sent < link.size() ? "the running game stopped reading" : "the running game did not answer";
    return Handover::FAILED;
}
