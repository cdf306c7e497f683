/*
 * Collects reset functions from static objects and runs those whose scope is covered, in the order
 * they were registered.
 */
#include "engine/core/ResetHook.h"

#include <utility>
#include <vector>

namespace {

// A function-local static, so it exists by the time the first hook registers during static
// initialisation.
std::vector<std::pair<void (*)(), ResetScope>>& Hooks() {
    static std::vector<std::pair<void (*)(), ResetScope>> hooks;
    return hooks;
}

}  // namespace

ResetHook::ResetHook(void (*reset)(), ResetScope scope) { Hooks().emplace_back(reset, scope); }

void ResetHook::RunAll(ResetScope scope) {
    for (const auto& [reset, hookScope] : Hooks()) {
        if (hookScope <= scope) reset();
    }
}
