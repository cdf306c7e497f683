#pragma once

#include "engine/core/Color.h"

/// Where drop shadows fall.
namespace ShadowDefines {

inline const Vec2 SHADOW_OFFSET{0.2f, -0.3f};

}  // namespace ShadowDefines
