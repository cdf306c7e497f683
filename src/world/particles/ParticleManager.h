#pragma once

#include "engine/assets/Asset.h"

/// Particle effects spawned by name.
// PENDING: the effects and their pools.
class ParticleManager : public Asset {};
