#pragma once

/// Mathematical constants.
namespace MathDefines {

inline constexpr float TAU = 6.2831855f;

}  // namespace MathDefines
