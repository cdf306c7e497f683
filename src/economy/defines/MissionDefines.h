#pragma once

/// Ids that missions rely on.
namespace MissionDefines {

inline constexpr const char* SHELLS_COLLECT = "shellsCollect";
inline constexpr const char* CURRENCY = "currency";

}  // namespace MissionDefines
