#pragma once

#include "engine/scene/Component.h"

/// The home aquarium: sections, placements and decorations.
// PENDING: the aquarium.
class Aquarium : public Component {};
