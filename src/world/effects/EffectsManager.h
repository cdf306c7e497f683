#pragma once

#include "engine/scene/Component.h"

/// Small effects of the world that run each frame.
// PENDING: the effects.
class EffectsManager : public Component {};
