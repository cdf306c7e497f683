/*
 * Fixes the numbers, the hours, the sound and the icons that the game's own notifications use.
 */
#pragma once

/// The game's local notifications. Live events and leagues have ids of their own.
namespace NotificationDefines {

// Each value is written out, so a new entry can't shift the others. The numbers run from 100 to
// 111, then jump to 120.
enum NotificationIds : int {
    NOTIFY_ID_CLAM_READY = 100,
    NOTIFY_ID_PRIZE_ROLLOVER = 101,
    NOTIFY_ID_CLAM_READY_WEEKLY = 102,
    NOTIFY_ID_NEW_MISSION = 103,
    NOTIFY_ID_MISSIONS_FULL = 104,
    NOTIFY_ID_EVENT_REWARD = 105,
    NOTIFY_ID_EVENT_START = 106,
    NOTIFY_ID_EVENT_ENDING = 107,
    NOTIFY_ID_CLAM_LONG_TIME = 108,
    NOTIFY_ID_CLAM_CHALLENGE_START = 109,
    NOTIFY_ID_CLAM_CHALLENGE_END = 110,
    NOTIFY_GIFT_READYTOSEND = 111,
    NOTIFY_ID_EVENT_CALENDAR = 120,
};

// Hours on a 24-hour clock: from 8 in the morning to 9 in the evening.
inline constexpr int MIN_PUSH_HOUR = 8;
inline constexpr int MAX_PUSH_HOUR = 21;
inline constexpr int DAYS_TILL_LONGTIME_NOTIFICATION = 28;
inline constexpr const char* NOTIFY_SOUND = "notification_sound";
inline constexpr const char* NOTIFY_ICON_SMALL = "notify_icon";
inline constexpr const char* NOTIFY_ICON_LARGE = "notify_icon";

}  // namespace NotificationDefines
