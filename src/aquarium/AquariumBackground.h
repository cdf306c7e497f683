#pragma once

#include "engine/scene/Component.h"

/// The scenery behind the aquarium.
// PENDING: the background.
class AquariumBackground : public Component {};
