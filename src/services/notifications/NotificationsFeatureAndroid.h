#pragma once

#include "services/notifications/NotificationFeature.h"

/// Notifications through the platform's local notifications, on one channel.
class NotificationsFeatureAndroid : public NotificationFeature {
public:
    /// Every channel is made at this importance, whatever the settings say.
    static constexpr int CHANNEL_IMPORTANCE = 4;

    using NotificationFeature::NotificationFeature;

    void Init() override;
    void RegisterNotificationsWithOS() override;
    void PlatformSetNotification(int id, const std::string& body, const std::string& action, const std::string& sound,
                                 const std::string& icon, int badgeCount, TimeSpan timeTillFire) override;
    bool NotificationPermissionsGranted() const override;
    bool SupportsNotifications() const override { return true; }
    void NotificationClearPending() override;

private:
    void AndroidRegisterNotificationChannel();
};
