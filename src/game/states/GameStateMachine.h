#pragma once

#include "engine/assets/Asset.h"

/// The game's states by id, the current one and the stack of overlays over it.
// PENDING: the states, switching and stacking, and the update hooks.
class GameStateMachine : public Asset {
public:
    /// Whether the prize machine's daily set may change now.
    // PENDING: false while the prize machine, the run or the shop's rollover sequence is up.
    bool CanPrizesRollover() const { return true; }
};
