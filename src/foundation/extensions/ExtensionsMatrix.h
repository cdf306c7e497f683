#pragma once

#include "engine/core/Math.h"

namespace ExtensionsMatrix {

/// Element by element, with the time held within 0 to 1.
inline Mat4 Lerp(const Mat4& from, const Mat4& to, float time) { return from + (to - from) * Math::Clamp01(time); }

}  // namespace ExtensionsMatrix
