#pragma once

#include <string>
#include <variant>
#include <vector>

class GameSettings;

/// The game's way out to the device and the web. A link that the desktop could not open is told to the player
/// (`UnopenedLinks`). Main thread only.
namespace NativeUtils {

enum class AndroidPermission {
    ACCESS_LOCATION_EXTRA_COMMANDS,
    ACCESS_NETWORK_STATE,
    ACCESS_NOTIFICATION_POLICY,
    ACCESS_WIFI_STATE,
    ACCESS_WIMAX_STATE,
    BLUETOOTH,
    BLUETOOTH_ADMIN,
    BROADCAST_STICKY,
    CHANGE_NETWORK_STATE,
    CHANGE_WIFI_MULTICAST_STATE,
    CHANGE_WIFI_STATE,
    CHANGE_WIMAX_STATE,
    DISABLE_KEYGUARD,
    EXPAND_STATUS_BAR,
    FLASHLIGHT,
    GET_PACKAGE_SIZE,
    INTERNET,
    KILL_BACKGROUND_PROCESSES,
    MODIFY_AUDIO_SETTINGS,
    NFC,
    READ_SYNC_SETTINGS,
    READ_SYNC_STATS,
    RECEIVE_BOOT_COMPLETED,
    REORDER_TASKS,
    REQUEST_INSTALL_PACKAGES,
    SET_TIME_ZONE,
    SET_WALLPAPER,
    SET_WALLPAPER_HINTS,
    SUBSCRIBED_FEEDS_READ,
    TRANSMIT_IR,
    USE_FINGERPRINT,
    VIBRATE,
    WAKE_LOCK,
    WRITE_SYNC_SETTINGS,
    SET_ALARM,
    INSTALL_SHORTCUT,
    UNINSTALL_SHORTCUT,
    READ_CALENDAR,
    WRITE_CALENDAR,
    CAMERA,
    READ_CONTACTS,
    WRITE_CONTACTS,
    GET_ACCOUNTS,
    ACCESS_FINE_LOCATION,
    ACCESS_COARSE_LOCATION,
    RECORD_AUDIO,
    READ_PHONE_STATE,
    CALL_PHONE,
    READ_CALL_LOG,
    WRITE_CALL_LOG,
    ADD_VOICEMAIL,
    USE_SIP,
    PROCESS_OUTGOING_CALLS,
    BODY_SENSORS,
    SEND_SMS,
    READ_SMS,
    RECEIVE_SMS,
    RECEIVE_WAP_PUSH,
    RECEIVE_MMS,
    READ_EXTERNAL_STORAGE,
    WRITE_EXTERNAL_STORAGE,
    UNDEFINED,
};

inline void Init() {}

/// Opens the second link unless it is empty.
void OpenUrl(const std::string& url, const std::string& urlIfNotRegistered = "");
void OpenPrivacyPolicyLink();
void OpenTermsOfUseLink();
void OpenFeedbackLink();
/// Always the host's own store link.
void LinkToStore(const GameSettings* = nullptr);
void FollowTwitter(const std::string& user);
void FollowFacebook(const std::string& user);
void FollowInstagram(const std::string& user);
void FollowWeChat(const std::string& user);
/// A desktop keeps no settings page for each program, so this only logs.
void OpenAppSettings();

using NativeValue = std::variant<bool, int, std::string>;

/// Asks one of the device's helpers by name: "SharedPreferencesUtil" for "getSharedPreference" (a key and a default),
/// or "NotificationStatusChecker" for "areNotificationsEnabled". Anything else throws.
NativeValue CallJni(const std::string& className, const std::string& method, const std::vector<NativeValue>& args = {});
template <class T>
T CallJniWithReturn(const std::string& className, const std::string& method,
                    const std::vector<NativeValue>& args = {}) {
    return std::get<T>(CallJni(className, method, args));
}

inline constexpr const char* SharedPreferencesUtil = "SharedPreferencesUtil";

template <class T>
T GetSharedPreference(const std::string& key, T defaultValue) {
    return CallJniWithReturn<T>(SharedPreferencesUtil, "getSharedPreference", {key, defaultValue});
}
int GetPlatformNativeUserPrefsInt(const std::string& key, int defaultValue);
std::string GetPlatformNativeUserPrefsString(const std::string& key, const std::string& defaultValue);

/// 0 says that this is not Android.
inline int GetAndroidSDKLevel() { return 0; }
std::string GetAndroidDeviceLanguage();
inline bool IsHapticsSupported() { return true; }
/// All 0 on any other system.
void iOSVersion(int& major, int& medium, int& minor);
/// Six lines about the game and the device.
std::string GetUserDataForFeedbackEmail();

/// Stalls the main thread at the start of the next frame, to try the watchdog.
void ForceAnr();
/// Blocks the calling thread for ten seconds.
void DebugForceAnr();

}  // namespace NativeUtils
