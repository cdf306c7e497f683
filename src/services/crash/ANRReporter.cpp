/*
 * Keeps one handler list in a function-local static that the reset hook empties; a report is
 * logged first and then handed to the handlers directly, within the caller's own call.
 */
#include "services/crash/ANRReporter.h"

#include "engine/core/ResetHook.h"
#include "framework/diagnostics/Logging.h"

namespace ANRReporter {
namespace {

Event<const ANRException&>& Handlers() {
    static Event<const ANRException&> handlers;
    return handlers;
}

const ResetHook s_reset([] { Handlers() = {}; });

}  // namespace

void AddHandler(Handler handler) { Handlers() += std::move(handler); }
void RemoveHandler(const Handler& handler) { Handlers() -= handler; }

void Report(const ANRException& exception) {
    Logging::LogError("{}: \n{}", exception.what(), exception.StackTrace());
    Handlers()(exception);
}

}  // namespace ANRReporter
