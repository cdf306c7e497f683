#pragma once

#include <vector>

#include "live/events/LiveEventAssetsPelluna.h"

/// The game's side of live events.
// PENDING: live events.
class LiveEventPelluna {
public:
    /// The running event's level collectibles; none without an event.
    std::vector<LiveEventAssetsPelluna::Collectible>* GetCollectibles() { return nullptr; }
    bool IsEventActive() const { return false; }
    bool CanUpdateEvents() { return false; }
};
