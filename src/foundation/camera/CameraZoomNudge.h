#pragma once

#include "engine/core/Math.h"

/// A quick zoom on a point, which eases back out in scaled time.
class CameraZoomNudge {
public:
    static constexpr float ZOOM_AMOUNT = 1.2f;
    static constexpr float ZOOM_TIME = 0.6f;

    void StartNudge(Vec2 target);
    void UpdateNudge();

    /// Falls from 1 to 0.
    float Progress() const { return m_timer / ZOOM_TIME; }
    float CamSizeMult() const { return 1.0f / Math::Lerp(1.0f, ZOOM_AMOUNT, Progress()); }
    Vec2 Target() const { return m_target; }

private:
    Vec2 m_target;
    float m_timer = 0.0f;
};

namespace Orvex {
using ::CameraZoomNudge;
}
