#pragma once

#include "live/central/ZarnCentralHandlers.h"

/// Acts on the server's "cancelEvents" and "dontFetch"; every other command is let through.
class PellunaZarnCentralCommandHandler : public ZarnCentralCommandHandlerBase {
public:
    bool HandleCommand(ZarnowCentralClient& client, const ZarnowCentralClient::ServerCommand& command) override;
};
