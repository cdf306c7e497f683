#pragma once

#include <string_view>

/// The two warnings about things that should have been there.
namespace DebugLog {

void LogMissingReference(std::string_view where, std::string_view what);
void LogMissingEntity(std::string_view entityId);

}  // namespace DebugLog
