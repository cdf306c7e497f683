/*
 * Listens on a loopback port and, on a thread of its own, sends each prepared answer to one
 * connection before closing it. Each send waits until `m_released` is set, by the constructor for
 * `AT_ONCE` or by `Release`; it then stays set for later answers.
 */
#include "support/CannedServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

CannedServer::CannedServer(std::string answer, Timing timing)
    : CannedServer(answer.empty() ? std::vector<std::string>() : std::vector<std::string>{std::move(answer)}, timing) {}

CannedServer::CannedServer(std::vector<std::string> answers, Timing timing)
    : m_socket(socket(AF_INET, SOCK_STREAM, 0)), m_released(timing == Timing::AT_ONCE) {
    // The port is left at zero, so the system picks a free one, which `getsockname` reads back for
    // the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_socket, generic, size) || listen(m_socket, 1) || getsockname(m_socket, generic, &size)) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    m_url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
    // With no thread to accept it, a connection gets no answer.
    if (answers.empty()) return;

    m_thread = std::thread([this, answers = std::move(answers)] {
        for (const std::string& answer : answers) {
            const int peer = accept(m_socket, nullptr, nullptr);
            if (peer < 0) return;
            char request[4096];
            if (recv(peer, request, sizeof request, 0) > 0) {
                m_asked = true;
                std::unique_lock lock(m_mutex);
                m_releasing.wait(lock, [this] { return m_released; });
                send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
                m_answered = true;
            }
            close(peer);
        }
    });
}

void CannedServer::Release() {
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_releasing.notify_all();
}

CannedServer::~CannedServer() {
    // Release comes first, or a thread holding an answer back would never end. Shutdown then makes
    // a blocked `accept` fail, and the socket is closed only after the join, as the thread uses it
    // until then.
    Release();
    shutdown(m_socket, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    close(m_socket);
}

std::string CannedServer::Answer(int status, const std::string& body, size_t claimedLength) {
    return fmt::format("HTTP/1.1 {} Canned\r\nContent-Length: {}\r\nX-Fish: koi\r\n\r\n{}", status,
                       std::max(body.size(), claimedLength), body);
}
