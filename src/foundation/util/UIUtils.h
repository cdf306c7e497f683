#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/render/Camera.h"

namespace UIUtils {

/// Where a point of the world shows on a canvas that fills the camera's view, measured from the canvas's pivot.
inline Vec2 WorldToCanvasPosition(Ref<RectTransform> canvas, Ref<Camera> camera, Vec3 world) {
    return (Vec2(camera->WorldToViewportPoint(world)) - canvas->Pivot()) * canvas->SizeDelta();
}

}  // namespace UIUtils
