#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/player/PlayerOptions.h"
#include "services/notifications/NotificationSettings.h"

class UIDialogManager;

struct NotificationConsentArgs : GameFeatureArgs {
    explicit NotificationConsentArgs(NotificationState state) : notificationState(state) {}

    NotificationState notificationState;
};

/// Local notifications while the player is away. Nobody schedules anything: each registers, under a fixed id and a
/// priority, a callback that builds the notification it wants (or none). Leaving the app asks every callback and
/// schedules the answers within waking hours; returning cancels them all. Nothing is scheduled unless the player
/// accepted notifications.
class NotificationFeature : public GameFeature {
public:
    struct NotificationInfo {
        NotificationInfo(std::string body, std::string action, TimeSpan timeTillFire, std::string sound = {})
            : body(std::move(body)), action(std::move(action)), sound(std::move(sound)), timeTillFire(timeTillFire) {}

        /// The body in quotes, then " in " and the hours.
        std::string ToString() const;

        std::string body;
        std::string action;  ///< Shown as the title.
        std::string sound;   ///< Empty for the settings' default.
        TimeSpan timeTillFire;
    };
    using NotificationCallback = Delegate<std::optional<NotificationInfo>()>;

    struct NotificationRegistration {
        int priority = 0;
        int id = 0;
        NotificationCallback SetNotification;
        std::optional<NotificationInfo> currentNotification;
    };

    static constexpr int LEAGUES_NOTIFICATION_ID_RANGE_START = 1;
    static constexpr int LIVE_EVENTS_NOTIFICATION_ID_RANGE_START = 20;
    static constexpr int GAME_NOTIFICATION_ID_RANGE_START = 100;
    static constexpr int MIN_PUSH_HOUR = 8;
    static constexpr int MAX_PUSH_HOUR = 21;
    static constexpr const char* OPTION_NOTIFICATIONS = "notifications";
    static constexpr const char* OPTION_USE_ARROW = "useArrow";

    using GameFeature::GameFeature;
    ~NotificationFeature() override;

    bool LoadSettings() override;
    void Init() override;

    virtual void OnNotificationsReady() {}
    virtual void RegisterNotificationsWithOS() = 0;
    virtual void PlatformSetNotification(int id, const std::string& body, const std::string& action,
                                         const std::string& sound, const std::string& icon, int badgeCount,
                                         TimeSpan timeTillFire) = 0;
    virtual void ShowNotificationsHowTo();
    virtual bool NotificationPermissionsGranted() const { return true; }
    virtual bool SupportsNotifications() const { return false; }
    virtual void NotificationClearPending() {}
    virtual void NotificationClearCurrent() {}

    void RegisterNotification(int id, int priority, NotificationCallback callback);
    bool HasNotificationId(int id) const;
    bool AreNotificationsActive() const;
    bool HaveNotificationsBeenRequested() const;
    void SetNotificationState(NotificationState state);
    void SetNotificationsEnabledFromPrompt(NotificationState state) { SetNotificationState(state); }
    void SetNotificationsEnabledFromToggle(bool enable);
    /// Leaving the app: asks every registration and schedules what it answers.
    void SetUpLocalNotifications();
    /// A fire time between 22:00 and 08:00 moves to the next 08:00; whole hours then.
    static TimeSpan AdjustPushToReasonableTime(DateTime now, TimeSpan timeTillFire);

    const std::vector<NotificationRegistration>& Registrations() const { return m_notificationRegistrations; }
    Ref<NotificationSettings> Settings() const { return m_settings; }

protected:
    ::PlayerOptions* Options() const;

    std::vector<NotificationRegistration> m_notificationRegistrations;
    Ref<NotificationSettings> m_settings;

private:
    void SetNotifications();
};

/// Shows the game's own notifications prompt.
namespace NotificationDialogExtensions {
void ShowNotificationsDialog(UIDialogManager& dialogs);
}
