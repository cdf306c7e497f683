#pragma once

#include <exception>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

/// The log as the game writes to it. A message starts with its component and a colon. Each level takes a finished
/// message, or a format and its values:
///
///     Logging::LogError("Aquarium: no placement {}", id);
namespace Logging {

/// Debug lines are written only by a development build, and only if the environment sets PELLUNA_DEBUG_LOG.
bool IsDebugEnabled();

inline void LogAlways(std::string_view message) { Log::Write(LogLevel::INFO, message); }
inline void LogWarning(std::string_view message) { Log::Write(LogLevel::WARNING, message); }
inline void LogError(std::string_view message) { Log::Write(LogLevel::ERROR, message); }
void LogIfDebug(std::string_view message);
void ConditionalLogIfDebug(std::string_view message, bool condition);
/// Despite their names, these two write in every build.
inline void WarnIfDebug(std::string_view message) { LogWarning(message); }
inline void LogErrorIfDebug(std::string_view message) { LogError(message); }

template <class First, class... Rest>
void LogAlways(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Log::WriteFormatted(LogLevel::INFO, format, fmt::make_format_args(first, rest...));
}
template <class First, class... Rest>
void LogWarning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Log::WriteFormatted(LogLevel::WARNING, format, fmt::make_format_args(first, rest...));
}
template <class First, class... Rest>
void LogError(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Log::WriteFormatted(LogLevel::ERROR, format, fmt::make_format_args(first, rest...));
}
template <class First, class... Rest>
void LogIfDebug(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    if (IsDebugEnabled()) Log::WriteFormatted(LogLevel::INFO, format, fmt::make_format_args(first, rest...));
}

/// A debug line.
void ReportException(const std::exception& exception);
void LogMissingReference(std::string_view where, std::string_view what);
void LogMissingEntity(std::string_view entityId);
void ErrorIfClassNull(const void* object, std::string_view name);

// These hooks do nothing in any build. To read the log, make a Log::Sink, which is safe against other threads.
using Hook = Action<const std::string&>;
inline void HookToAll(const Hook&) {}
inline void HookToAlways(const Hook&) {}
inline void HookToDebug(const Hook&) {}
inline void HookToWarn(const Hook&) {}
inline void HookToError(const Hook&) {}
inline void ReleaseHookToAll(const Hook&) {}
inline void ReleaseHookToAlways(const Hook&) {}
inline void ReleaseHookToDebug(const Hook&) {}
inline void ReleaseHookToWarn(const Hook&) {}
inline void ReleaseHookToError(const Hook&) {}

}  // namespace Logging
