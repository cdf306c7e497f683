#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A loopback server that answers one request with the given bytes, whatever they are, and then hangs up.
class CannedServer {
public:
    enum class Timing { AT_ONCE, ON_RELEASE };

    /// With no bytes it never answers. `ON_RELEASE` holds the answer back until `Release`, so that a test can make
    /// something happen while a request waits for it.
    explicit CannedServer(std::string answer, Timing timing = Timing::AT_ONCE);
    /// Answers one connection after another with these, in turn.
    explicit CannedServer(std::vector<std::string> answers, Timing timing = Timing::AT_ONCE);
    ~CannedServer();

    void Release();
    /// Whether a request has come in, and whether the answer has gone out to it.
    bool Asked() const { return m_asked; }
    bool Answered() const { return m_answered; }

    /// A whole HTTP answer; a `claimedLength` above the body's makes it a cut one.
    static std::string Answer(int status, const std::string& body, size_t claimedLength = 0);

    const std::string& Url() const { return m_url; }

private:
    int m_socket;
    std::string m_url;
    std::mutex m_mutex;
    std::condition_variable m_releasing;
    bool m_released;
    std::atomic<bool> m_asked = false;
    std::atomic<bool> m_answered = false;
    std::thread m_thread;
};
