/*
 * Answers a dependency check from a settable status, handed to the caller's callback through a
 * task.
 */
#include "platform/telemetry/DependencyCheck.h"

#include <atomic>

#include "engine/core/ResetHook.h"
#include "engine/core/Tasks.h"

namespace DependencyCheck {
namespace {

std::atomic<Status> s_answer = Status::AVAILABLE;
std::atomic<bool> s_silent = false;
const ResetHook s_reset(
    [] {
        s_answer = Status::AVAILABLE;
        s_silent = false;
    },
    ResetScope::SHUTDOWN);

}  // namespace

// When silent, `done` is dropped and not called later. The answer is read before the task is
// queued, so a SetAnswer made after this call does not change it.
void CheckAndFix(std::function<void(Status)> done) {
    if (s_silent) return;
    const Status answer = s_answer;
    Tasks::Run([done, answer] { done(answer); });
}

void SetAnswer(Status status) { s_answer = status; }
void SetSilent(bool silent) { s_silent = silent; }

}  // namespace DependencyCheck
