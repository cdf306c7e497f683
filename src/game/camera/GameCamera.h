#pragma once

#include <cmath>

#include "engine/scene/Component.h"

/// The camera that frames the aquarium and follows the fish up through a run.
// PENDING: the camera, its follow modes and the screen capture camera.
class GameCamera : public Component {
public:
    /// The world x and y of the camera.
    Vec2 Position() const { return Owner()->Position2D(); }

    /// Whether something at world x with those half-extents lies within the view's width.
    bool IsOnScreen(float x, float extents) const { return std::abs(Position().x - x) + extents < m_cameraWorldSize.x; }
    /// The world x of the play column's centre.
    float GetScrollLockVertical() const { return m_scrollLockOffset.x; }

    Vec2 m_cameraWorldSize{0};  ///< The size of the view in world units.
    Vec2 m_playSize{9, 16};  ///< The play area in world units.
    Vec2 m_scrollLockOffset{0};
};
