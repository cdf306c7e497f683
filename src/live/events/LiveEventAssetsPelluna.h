#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class LevelEntityDefinition;

/// What a live event brings into the game.
namespace LiveEventAssetsPelluna {

/// A thing of the event that the level spawns every so often during a run.
struct Collectible {
    Ref<LevelEntityDefinition> m_ent;
    Vec2 m_intervalSeconds{0};  ///< (min, max) seconds between two.
    float m_timer = 0.0f;
};

}  // namespace LiveEventAssetsPelluna
