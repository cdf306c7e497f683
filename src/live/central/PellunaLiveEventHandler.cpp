/*
 * Forwards event data from the server to the live event feature, and drops it when that feature is
 * not present.
 */
#include "live/central/PellunaLiveEventHandler.h"

#include "framework/host/GameOrvex.h"
#include "live/events/LiveEventFeature.h"

REGISTER_TYPE(PellunaLiveEventHandler);

void PellunaLiveEventHandler::HandleLiveEventUpdate(ZarnowCentralClient& /*client*/, const std::string& eventData) {
    if (auto* events = GameOrvex::GetFeature<LiveEventFeature>()) events->ServerUpdate(eventData, nullptr);
}
