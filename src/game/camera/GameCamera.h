#pragma once

#include "engine/scene/Component.h"

/// The camera that frames the aquarium and follows the fish up through a run.
// PENDING: the camera, its follow modes and the screen capture camera.
class GameCamera : public Component {
public:
    /// The world x and y of the camera.
    Vec2 Position() const { return Owner()->Position2D(); }

    Vec2 m_cameraWorldSize{0};  ///< The size of the view in world units.
};
