/*
 * Runs the zoom's countdown; a new nudge restarts it in full.
 */
#include "foundation/camera/CameraZoomNudge.h"

#include "engine/core/Time.h"

void CameraZoomNudge::StartNudge(Vec2 target) {
    m_timer = ZOOM_TIME;
    m_target = target;
}

void CameraZoomNudge::UpdateNudge() { m_timer = Math::MoveTowards(m_timer, 0.0f, Time::Delta()); }
