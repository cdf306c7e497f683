#pragma once

/// Naming on the servers.
namespace ServerDefines {

inline constexpr const char* TITLE_POST_FIX_STAGING = ".staging";

}  // namespace ServerDefines
