#pragma once

#include "foundation/extensions/ExtensionsFloat.h"

/// Unit vectors from angles, which run counter-clockwise from the x axis.
namespace UtilAngles {

constexpr float RAD_TO_DEG = ExtensionsFloat::ToDegrees(1.0f);
constexpr float DEG_TO_RAD = ExtensionsFloat::ToRadians(1.0f);

inline Vec2 AngleVector(float angleDegrees) { return ExtensionsFloat::DegreesToVector(angleDegrees); }
inline Vec2 AngleRadiansVector(float angleRadians) { return ExtensionsFloat::RadiansToVector(angleRadians); }

}  // namespace UtilAngles

namespace Orvex {
namespace UtilAngles = ::UtilAngles;
}
