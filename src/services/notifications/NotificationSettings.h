#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// The "notificationSettings" asset: the notifications' icon and sound, the prompt's terms and the channel.
class NotificationSettings : public Asset {
public:
    static constexpr const char* RESOURCE_PATH = "notificationSettings";

    struct Android {
        void Describe(Fields& fields);

        std::string channelId = "1";
        std::string channelName = "general";
        std::string channelDescription = "general";
        int channelImportance = 3;  ///< Not read: the channel is always made with importance 4.
    };

    void Describe(Fields& fields) override;

    std::string icon = "notify_icon";
    std::string defaultSound = "notification_sound";
    std::string dialogTitle = "GAME/NOTIFICATIONS_PROMPT_TITLE";
    std::string dialogBody = "GAME/NOTIFICATIONS_PROMPT_BODY";
    std::string dialogAsset = "Ui/uiDialogNotifications";
    Android android;
};
