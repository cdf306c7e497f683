#include "support/CannedServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

CannedServer::CannedServer(std::string answer) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_socket, generic, size) || listen(m_socket, 1) || getsockname(m_socket, generic, &size)) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    m_url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
    if (answer.empty()) return;

    m_thread = std::thread([this, answer = std::move(answer)] {
        const int peer = accept(m_socket, nullptr, nullptr);
        if (peer < 0) return;
        char request[4096];
        if (recv(peer, request, sizeof request, 0) > 0) send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(peer);
    });
}

CannedServer::~CannedServer() {
    shutdown(m_socket, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    close(m_socket);
}

std::string CannedServer::Answer(int status, const std::string& body, size_t claimedLength) {
    return fmt::format("HTTP/1.1 {} Canned\r\nContent-Length: {}\r\nX-Fish: koi\r\n\r\n{}", status,
                       std::max(body.size(), claimedLength), body);
}
