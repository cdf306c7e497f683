#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Delegate.h"

/// A report that the game stopped responding, carrying the watchdog's stack trace rather than where it was made.
class ANRException : public std::runtime_error {
public:
    ANRException(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), m_stackTrace(std::move(stackTrace)) {}

    const std::string& StackTrace() const { return m_stackTrace; }

private:
    std::string m_stackTrace;
};

/// Where the watchdog's reports go. The first handler logs them; the crash reporter adds itself.
namespace ANRReporter {

using Handler = Action<const ANRException&>;

void AddHandler(Handler handler);
void RemoveHandler(const Handler& handler);
void Report(const ANRException& exception);

}  // namespace ANRReporter
