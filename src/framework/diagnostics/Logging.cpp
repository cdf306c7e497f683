/*
 * Filters debug lines and words the stock messages for missing things, then hands them to the
 * writers in the header; a debug line has to pass IsDebugEnabled first.
 */
#include "framework/diagnostics/Logging.h"

#include <cstdlib>

namespace Logging {

bool IsDebugEnabled() {
#ifdef NDEBUG
    return false;
#else
    // Read once, at the first call, so later changes to the environment have no effect. Only
    // presence counts: a value of 0 also enables debug lines.
    static const bool ENABLED = std::getenv("PELLUNA_DEBUG_LOG") != nullptr;
    return ENABLED;
#endif
}

void LogIfDebug(std::string_view message) {
    if (IsDebugEnabled()) LogAlways(message);
}

void ConditionalLogIfDebug(std::string_view message, bool condition) {
    if (condition) LogIfDebug(message);
}

void ReportException(const std::exception& exception) { LogIfDebug(exception.what()); }

void LogMissingReference(std::string_view where, std::string_view what) {
    LogWarning("Null reference in {} for {}", where, what);
}

void LogMissingEntity(std::string_view entityId) { LogWarning("{} does not exist", entityId); }

void ErrorIfClassNull(const void* object, std::string_view name) {
    if (!object) LogError("{} is null", name);
}

}  // namespace Logging
