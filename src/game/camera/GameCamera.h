#pragma once

#include "engine/scene/Component.h"

/// The camera that frames the aquarium and follows the fish up through a run.
// PENDING: the camera, its follow modes and the screen capture camera.
class GameCamera : public Component {};
