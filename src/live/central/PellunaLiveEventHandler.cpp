#include "live/central/PellunaLiveEventHandler.h"

REGISTER_TYPE(PellunaLiveEventHandler);

void PellunaLiveEventHandler::HandleLiveEventUpdate(ZarnowCentralClient& /*client*/, const std::string& /*eventData*/) {
    // PENDING: Game::LiveEvents()->ServerUpdate(eventData, none), once the live events read server data.
}
