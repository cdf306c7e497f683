#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/core/ServerClock.h"

class ServerStore;

/// Ways a test makes the server misbehave. They can only be set in the same process: the server has no endpoint
/// for them.
struct ServerFaults {
    /// Only requests whose path starts with this misbehave; empty means all.
    std::string pathPrefix;
    /// Answer with this status and a short text instead of the real answer.
    std::optional<int> status;
    /// Wait this long before answering.
    std::chrono::milliseconds delay{0};
    /// Answer 200 with bytes that are not what the client asked for.
    bool garbage = false;
};

struct LoopbackServerConfig {
    /// 0 takes any free port.
    int port = 0;
    /// The server's SQLite file; empty keeps its state in memory.
    std::filesystem::path stateFile;
    /// The folder the modules serve their data from.
    std::filesystem::path content;
    /// The desktop games service's folder, shared with the games on this machine.
    std::filesystem::path gamesServiceFolder;
};

/// The stand-in for the game's central and league servers: HTTP on 127.0.0.1 only, its state in SQLite. It answers on
/// a thread of its own; the program's main and the tests start it alike.
class LoopbackServer {
public:
    /// Throws std::runtime_error if the state cannot be opened or the port cannot be had.
    explicit LoopbackServer(const LoopbackServerConfig& config);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    /// "http://127.0.0.1:PORT", with no slash at the end.
    std::string Url() const;
    ServerClock& Clock() { return m_clock; }
    /// The state itself, for tests that set a scene up; not while a request is being answered.
    ServerStore& Store();

    void SetFaults(ServerFaults faults);
    void ClearFaults() { SetFaults({}); }

    /// Blocks until Stop, from another thread or a signal.
    void Wait();
    void Stop();

private:
    struct Impl;

    ServerClock m_clock;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
    std::thread m_thread;
};
