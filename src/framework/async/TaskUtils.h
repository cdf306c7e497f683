#pragma once

#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"

/// Waits for something that another party will bring about. The condition is tested on the main thread: at once, then
/// every `frequency` milliseconds of real time (at most once a frame), and never after the wait is over.
///
///     co_await TaskUtils::WaitUntil([&] { return hasToken; }, 25, 20'000, "GetAuthTokenInfo");
namespace TaskUtils {

inline constexpr int NO_TIMEOUT = -1;

/// Told of every time-out. Its first listener logs an error.
Event<const std::string&>& ErrorLogMethod();

/// Running out of time is reported, but is no failure; a condition that throws ends the wait in silence.
Sequence WaitUntil(std::function<bool()> condition, int frequency = 25, int timeout = NO_TIMEOUT,
                   std::string taskName = "");
Sequence WaitWhile(std::function<bool()> condition, int frequency = 25, int timeout = NO_TIMEOUT,
                   std::string taskName = "");

}  // namespace TaskUtils
