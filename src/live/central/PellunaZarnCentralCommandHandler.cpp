/*
 * Handles two server commands and tells the caller through the return value whether to carry on:
 * false for "dontFetch", true for everything else.
 */
#include "live/central/PellunaZarnCentralCommandHandler.h"

#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"
#include "live/events/LiveEventFeature.h"

REGISTER_TYPE(PellunaZarnCentralCommandHandler);

bool PellunaZarnCentralCommandHandler::HandleCommand(ZarnowCentralClient& client,
                                                     const ZarnowCentralClient::ServerCommand& command) {
    using Command = ZarnowCentralClient::ServerCommand;
    if (command.command == Command::COMMAND_CANCEL_EVENTS) {
        // Without the live event feature there is nothing to cancel, and the command still returns
        // true.
        if (auto* events = GameOrvex::GetFeature<LiveEventFeature>()) {
            events->CancelEvent(LiveEventState::RESULT_SERVER_CANCEL);
        }
        return true;
    }
    if (command.command == Command::COMMAND_DONT_FETCH) {
        // Saved under the command's own name as well as applied to the running client.
        GameOrvex::Save().SetJsonStringValue(Command::COMMAND_DONT_FETCH, command);
        client.ApplyDontFetchTime(command);
        return false;
    }
    return true;
}
