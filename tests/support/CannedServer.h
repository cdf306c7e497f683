#pragma once

#include <string>
#include <thread>

/// A loopback server that answers one request with the given bytes, whatever they are, and then hangs up.
class CannedServer {
public:
    /// With no bytes it never answers.
    explicit CannedServer(std::string answer);
    ~CannedServer();

    /// A whole HTTP answer; a `claimedLength` above the body's makes it a cut one.
    static std::string Answer(int status, const std::string& body, size_t claimedLength = 0);

    const std::string& Url() const { return m_url; }

private:
    int m_socket;
    std::string m_url;
    std::thread m_thread;
};
