#pragma once

#include "engine/core/Math.h"

/// Between a vertical field of view and the height that it shows at a distance.
namespace CameraUtils {

inline float GetVerticalFovInDegrees(float cameraDistance, float viewableHeight) {
    return 2.0f * std::atan(viewableHeight * 0.5f / cameraDistance) * Math::RAD_TO_DEG;
}

inline float GetViewableHeightFromFovInDegrees(float fovDegrees, float cameraDistance) {
    return std::tan(fovDegrees * Math::DEG_TO_RAD * 0.5f) * cameraDistance * 2.0f;
}

}  // namespace CameraUtils

namespace Orvex {
namespace CameraUtils = ::CameraUtils;
}
