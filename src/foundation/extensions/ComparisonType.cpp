/*
 * Logs the number of a selector that CompareBy could not match.
 */
#include "foundation/extensions/ComparisonType.h"

#include "engine/core/Log.h"

void ReportUnknownComparison(ComparisonType comp) { Log::Error("Unknown Comparison {}", static_cast<int>(comp)); }
