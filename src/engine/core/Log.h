#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

enum class LogLevel { INFO, WARNING, ERROR, EXCEPTION };

/// The text log. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view message);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::INFO, format, fmt::make_format_args(args...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::WARNING, format, fmt::make_format_args(args...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::ERROR, format, fmt::make_format_args(args...));
}

/// Call inside a catch block. `where` names what was running, usually by an object's path.
void CurrentException(std::string_view where);

/// Messages below this level are kept off the terminal. Sinks get them all.
void SetTerminalLevel(LogLevel level);

/// Receives every message while it exists, on the thread that wrote it, one at a time.
class Sink {
public:
    explicit Sink(std::function<void(LogLevel, std::string_view)> receive);
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    ~Sink();

private:
    friend void Write(LogLevel, std::string_view);
    std::function<void(LogLevel, std::string_view)> m_receive;
};

}  // namespace Log
