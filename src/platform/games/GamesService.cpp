/*
 * Turns a status into its enumerator's name; a value outside the enum falls past the switch and
 * reads as ERROR.
 */
#include "platform/games/GamesService.h"

const char* StatusName(GamesService::Status status) {
    switch (status) {
        case GamesService::Status::SUCCESS: return "SUCCESS";
        case GamesService::Status::TIMEOUT: return "TIMEOUT";
        case GamesService::Status::AUTHENTICATION_ERROR: return "AUTHENTICATION_ERROR";
        case GamesService::Status::ERROR: return "ERROR";
    }
    return "ERROR";
}
