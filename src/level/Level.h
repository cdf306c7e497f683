#pragma once

#include "engine/scene/Component.h"

/// The endless level of a run, assembled zone by zone.
// PENDING: the level generator.
class Level : public Component {};
