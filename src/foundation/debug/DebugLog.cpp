/*
 * Words the warnings for missing things in one place and sends them to the log.
 */
#include "foundation/debug/DebugLog.h"

#include "engine/core/Log.h"

void DebugLog::LogMissingReference(std::string_view where, std::string_view what) {
    Log::Warning("Null reference in {} for {}", where, what);
}

void DebugLog::LogMissingEntity(std::string_view entityId) { Log::Warning("{} does not exist", entityId); }
