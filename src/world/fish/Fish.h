#pragma once

#include "engine/scene/Component.h"

/// A fish, in a run or in the aquarium.
// PENDING: the fish entity.
class Fish : public Component {};
