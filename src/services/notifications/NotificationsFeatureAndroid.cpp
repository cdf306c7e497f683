/*
 * Carries out the scheduling of NotificationFeature through LocalNotifications, with one channel
 * taken from the settings. Init registers that channel, and both the permission check and each
 * notification sent refer to it by the same id, so the id must be the same in all three places.
 */
#include "services/notifications/NotificationsFeatureAndroid.h"

#include <stdexcept>

#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"

void NotificationsFeatureAndroid::Init() {
    // The base announces OnNotificationsReady here, so its listeners run before the channel
    // exists; they may register callbacks but should not count on sending yet.
    NotificationFeature::Init();
    AndroidRegisterNotificationChannel();
    LocalNotifications::Instance().SetReceivedCallback([](const LocalNotifications::Scheduled& notification) {
        Logging::LogIfDebug(
            "Notification received : {}\n\n Notification received: \n .Title: {}\n .Body: {}\n .Channel: {}",
            notification.id, notification.title, notification.text, notification.channel);
    });
}

void NotificationsFeatureAndroid::AndroidRegisterNotificationChannel() {
    const NotificationSettings::Android& android = m_settings->android;
    // An empty id, name or description throws out of Init, so a wrong asset stops start-up here
    // instead of surfacing at the first send.
    if (android.channelId.empty() || android.channelName.empty() || android.channelDescription.empty()) {
        throw std::runtime_error(
            "Notifications: Channel settings are invalid. All params need to be set. See Orvex mananger/Misc");
    }
    LocalNotifications::Instance().RegisterChannel(
        {android.channelId, android.channelName, android.channelDescription, CHANNEL_IMPORTANCE});
}

void NotificationsFeatureAndroid::RegisterNotificationsWithOS() {
    Logging::LogIfDebug("Notifications - Registering With ANDROID");
}

bool NotificationsFeatureAndroid::NotificationPermissionsGranted() const {
    // Both are needed: the player can block this single channel or all of the app's notifications.
    return LocalNotifications::Instance().IsChannelEnabled(m_settings->android.channelId) &&
           Platform::Device().AreNotificationsEnabled();
}

void NotificationsFeatureAndroid::NotificationClearPending() { LocalNotifications::Instance().CancelAll(); }

void NotificationsFeatureAndroid::PlatformSetNotification(int id, const std::string& body, const std::string& action,
                                                          const std::string& sound, const std::string& icon, int,
                                                          TimeSpan timeTillFire) {
    const DateTime now = WallClock::LocalNow();
    // The cast drops fractions of a second, so 90.7 seconds fires 90 seconds from now.
    const DateTime fire = now.AddSeconds(static_cast<double>(static_cast<int64_t>(timeTillFire.TotalSeconds())));
    LocalNotifications::Instance().Send({id, m_settings->android.channelId, action, body, icon, fire});
    Logging::LogAlways(
        "Notifications : Push Registered with Android PLatform with ID = {}. Title = {} Time of Fire : {} "
        "Sound = {}",
        id, action, (now + timeTillFire).ToString(), sound);
}
