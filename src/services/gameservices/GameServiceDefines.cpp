/*
 * Gives providers their text names and lists the record fields for loading, with the shared id
 * fields described once in the base record.
 */
#include "services/gameservices/GameServiceDefines.h"

namespace GameServiceDefines {

const char* ProviderName(Provider provider) {
    switch (provider) {
        case Provider::ZARNNET: return "ZARNNET";
        case Provider::GAME_CENTER: return "GAME_CENTER";
        case Provider::GOOGLE_PLAY: return "GOOGLE_PLAY";
        case Provider::GAME_CIRCLE: return "GAME_CIRCLE";
        case Provider::PLAYFAB: return "PLAYFAB";
        case Provider::LOCAL_MOCK: return "LOCAL_MOCK";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "UNKNOWN";
}

void PlatformIdRecord::Describe(Fields& fields) {
    fields.Required("m_gamecenterId", m_gamecenterId);
    fields("m_playId", m_playId);
}

void LeaderboardRecord::Describe(Fields& fields) {
    PlatformIdRecord::Describe(fields);
    fields("m_submissionComparison", m_submissionComparison);
}

}  // namespace GameServiceDefines
