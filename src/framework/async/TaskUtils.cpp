/*
 * Suspends a sequence frame by frame until a condition holds or throws, or the time runs out.
 * WaitWhile negates its condition and leaves the rest to WaitUntil, which reports a time-out
 * through the ErrorLogMethod event.
 */
#include "framework/async/TaskUtils.h"

#include "engine/core/Time.h"
#include "framework/diagnostics/Logging.h"

namespace TaskUtils {

namespace {

bool IsMetOrBroken(const std::function<bool()>& condition) {
    try {
        return condition();
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

Event<const std::string&>& ErrorLogMethod() {
    static Event<const std::string&> hook = [] {
        Event<const std::string&> logging;
        logging.Add([](const std::string& message) { Logging::LogError(message); });
        return logging;
    }();
    return hook;
}

Sequence WaitUntil(std::function<bool()> condition, int frequency, int timeout, std::string taskName) {
    if (timeout < NO_TIMEOUT) throw std::invalid_argument("TaskUtils: a time-out cannot be negative");
    // A negative frequency means one test and no waiting.
    if (IsMetOrBroken(condition) || frequency < 0) co_return;
    double waited = 0, testedAt = 0;
    while (timeout == NO_TIMEOUT || waited < timeout) {
        co_await NextFrame();
        waited += Time::UnscaledDelta() * 1000.0;
        // Counted from the last test: with frames of 10 ms and a frequency of 25, tests come at
        // 30, 60 and 90 ms.
        if (waited - testedAt < frequency) continue;
        if (IsMetOrBroken(condition)) co_return;
        testedAt = waited;
    }
    ErrorLogMethod()("The operation has timed out. " + taskName);
}

Sequence WaitWhile(std::function<bool()> condition, int frequency, int timeout, std::string taskName) {
    // An exception passes through the negation, so it ends this wait too.
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, frequency, timeout,
                     std::move(taskName));
}

}  // namespace TaskUtils
