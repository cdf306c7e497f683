/*
 * Writes messages to stderr and hands them to the registered sinks. One mutex guards the sinks,
 * the terminal level and the delivery itself, so messages from several threads do not interleave.
 * It is recursive because a sink may log while it receives, which enters Write again on the same
 * thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Log::Sink*> sinks;
    LogLevel terminalLevel = LogLevel::WARNING;
    bool inSink = false;  ///< A sink that logs is not told of its own message.
};

// Never destroyed, so logging and sink destructors still work while the program exits.
LogState& State() {
    [[clang::no_destroy]] static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    // Indexed by level, so the order must match LogLevel.
    static constexpr const char* PREFIXES[] = {"", "warning: ", "error: ", "exception: "};
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (level >= state.terminalLevel) {
        std::fprintf(stderr, "%s%.*s\n", PREFIXES[static_cast<int>(level)], static_cast<int>(message.size()),
                     message.data());
    }
    if (state.inSink) return;
    state.inSink = true;
    // By index, as a sink created during delivery may reallocate the vector.
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i]->m_receive(level, message);
    state.inSink = false;
}

void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

// Rethrows to learn the type; without a current exception `throw` ends the program.
void CurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& exception) {
        Write(LogLevel::EXCEPTION, fmt::format("{} (in {})", exception.what(), where));
    } catch (...) {
        Write(LogLevel::EXCEPTION, fmt::format("Unknown exception (in {})", where));
    }
}

void SetTerminalLevel(LogLevel level) {
    const std::scoped_lock lock(State().mutex);
    State().terminalLevel = level;
}

Sink::Sink(std::function<void(LogLevel, std::string_view)> receive) : m_receive(std::move(receive)) {
    const std::scoped_lock lock(State().mutex);
    State().sinks.push_back(this);
}

Sink::~Sink() {
    // Waits for a delivery on another thread to finish.
    const std::scoped_lock lock(State().mutex);
    std::erase(State().sinks, this);
}

}  // namespace Log
