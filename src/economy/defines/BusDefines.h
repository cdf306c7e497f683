#pragma once

/// Audio buses.
namespace BusDefines {

inline constexpr const char* LEVEL = "Level";

}  // namespace BusDefines
