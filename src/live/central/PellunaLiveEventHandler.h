#pragma once

#include "live/central/ZarnCentralHandlers.h"

/// Passes the server's event data to the game's live events.
class PellunaLiveEventHandler : public ZarnCentralLiveEventHandlerBase {
public:
    void HandleLiveEventUpdate(ZarnowCentralClient& client, const std::string& eventData) override;
};
