#pragma once

#include <string>

#include "engine/core/EnumNames.h"

/// The game's keys of the preference store and ids of its player options. A member's name, never its number, is what
/// reaches the store, so members may be added anywhere but never renamed. Most are keys that older versions wrote and
/// that the start-up moves into the present records once.
namespace GameSavePelluna {

enum class KeyInt {
    RATE_US_STATUS,
    OPTION_ENABLED_SFX,
    SESSION_COINS,
    EGG_TIMER,
    NOTIFICATION_STATE,
    BEST_SCORE,
    OPTION_ENABLED_MUSIC,
    NEWS_SEQ,
    OPTION_ENABLED_GAME_SERVICES,
    NEXT_RATE_US_PROMPT,
    EURO_USER,
    AGE_CONSENT_STATE,
    SERVER_CONSENT_STATE,
    TARGETED_ADVERTISING_CONSENT_STATE,
    LAST_PLAYED_VERSION,
    GAME_SEED,
    DYNAMIC_HARDWARE_TIER,
    CAN_COMPUTE_TO_32,
    GLOBAL_AGE_CONSENT_STATE,
    RESOLUTION_STATE,
    PLAYER_AGE,
    EVENT_CAL_HASH,
    EVENT_BAD_DATA_COUNTER,
    POWERUP_OFFER_TIME,
    HAPTICS_ENABLED,
    OPTION_MUSIC_VOLUME,
    OPTION_SFX_VOLUME,
    CHANGEE_ENABLED,
    GIFTING_ENABLED,
    POWERUPS_ENABLED,
    POWERUP_ENABLED_SHIELD,
    POWERUP_ENABLED_MAGNET,
    POWERUP_ENABLED_FRENZY,
    POWERUP_ENABLED_MULTIPLIER,
};

enum class KeyString {
    SELECTED_CHAR,
    OWNED_ITEMS,
    EGG_TOKENS,
    CLAM,
    AQUARIUM_LAYOUT,
    PRIZES,
    STATS,
    ONBOARDING,
    CENTRAL_NEWS,
    CENTRAL_USER_INFO,
    SPECIALS,
    MISSIONS,
    MISSION_STATE,
    CLOUD_SAVE_STATE,
    EVENT_STATE,
    COMMAND_DONT_FETCH,
    MINIGAMES,
    ACHIEVEMENT_STATE,
    EVENT_CALENDAR_SAVES,
    EVENT_RETRY_DATA,
    MINIGAME_CHALLENGE_LASTPLAYED_LEGACY_KEY,
    EVENT_CALENDAR_BACKUP,
    CUSTOM_NAME_SAVES,
    GIFTSTATE,
};

enum class KeyFloat { AD_INTERVAL_STATIC, AD_INTERVAL };

/// What an old on/off option stored. Only OFF is off: an unset one, and a missing key, count as on.
enum class GameOptionValue { UNSET, ON, OFF };

template <class Key>
std::string KeyName(Key key) {
    return EnumName(key);
}

}  // namespace GameSavePelluna
