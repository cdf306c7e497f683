#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

/// The desktop's local notifications: channels, and a schedule kept in "notifications.json" in the profile, which the
/// player (or a test) can read. Nothing is shown while the game runs.
class LocalNotifications {
public:
    struct Channel {
        std::string id, name, description;
        int importance = 3;
        bool enabled = true;
    };
    struct Scheduled {
        int id = 0;
        std::string channel, title, text, icon;
        DateTime fireTime;  ///< Local time.
    };

    static LocalNotifications& Instance();

    void RegisterChannel(const Channel& channel);
    /// False for a channel that was never registered.
    bool IsChannelEnabled(const std::string& id) const;
    void SetChannelEnabled(const std::string& id, bool enabled);
    /// One with the same id replaces it.
    void Send(const Scheduled& notification);
    /// Scheduled and shown alike.
    void CancelAll();
    const std::vector<Scheduled>& Pending() const { return m_scheduled; }
    void SetReceivedCallback(std::function<void(const Scheduled&)> callback) { m_received = std::move(callback); }
    void ResetForTests();

private:
    void Write() const;

    std::vector<Channel> m_channels;
    std::vector<Scheduled> m_scheduled;
    std::function<void(const Scheduled&)> m_received;
};
