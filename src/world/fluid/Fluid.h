#pragma once

#include "engine/scene/Component.h"

/// The water: the fluid simulation and the ink that fills the background.
// PENDING: the simulation, the ink and the surface.
class Fluid : public Component {};
