/*
 * Keeps the notification channels and the schedule in memory and mirrors the schedule to a JSON
 * file in the profile. Send and CancelAll change the list and then have Write store all of it;
 * channels are not stored. The file is never read back here, so the list in memory is what counts.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHook.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"

namespace {
// Clears memory alone: no Write follows, so the file keeps its last schedule.
const ResetHook s_reset([] { LocalNotifications::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);
}  // namespace

LocalNotifications& LocalNotifications::Instance() {
    static LocalNotifications notifications;
    return notifications;
}

void LocalNotifications::ResetForTests() {
    m_channels.clear();
    m_scheduled.clear();
    m_received = {};
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    // Removing the known one first keeps ids unique; the new registration also brings its own
    // enabled flag.
    std::erase_if(m_channels, [&](const Channel& known) { return known.id == channel.id; });
    m_channels.push_back(channel);
}

bool LocalNotifications::IsChannelEnabled(const std::string& id) const {
    return std::ranges::any_of(m_channels, [&](const Channel& channel) { return channel.id == id && channel.enabled; });
}

void LocalNotifications::SetChannelEnabled(const std::string& id, bool enabled) {
    // An unknown id changes nothing.
    for (Channel& channel : m_channels) {
        if (channel.id == id) channel.enabled = enabled;
    }
}

void LocalNotifications::Send(const Scheduled& notification) {
    std::erase_if(m_scheduled, [&](const Scheduled& known) { return known.id == notification.id; });
    m_scheduled.push_back(notification);
    Write();
}

void LocalNotifications::CancelAll() {
    m_scheduled.clear();
    Write();
}

void LocalNotifications::Write() const {
    // Without a running platform the change stays in memory, and the next Write that finds one
    // stores the whole list.
    if (!Platform::IsRunning()) return;
    Json list = Json::Array();
    for (const Scheduled& notification : m_scheduled) {
        Json entry = Json::Object();
        entry.Set("id", notification.id);
        entry.Set("channel", notification.channel);
        entry.Set("title", notification.title);
        entry.Set("text", notification.text);
        entry.Set("icon", notification.icon);
        // The text carries no zone offset, so a reader has to take it as local time.
        entry.Set("fireTime", notification.fireTime.ToString("%Y-%m-%dT%H:%M:%S"));
        list.Push(std::move(entry));
    }
    // A list that cannot be written whole (a full disk) leaves the one before it in place.
    const std::filesystem::path file = Platform::ProfileFolder() / "notifications.json";
    try {
        Files::Write(file, list.Dump(true) + '\n');
    } catch (const std::exception& error) {
        // A failure is only logged: the caller goes on, and the next change tries the full list
        // again.
        Log::Warning("LocalNotifications: the scheduled notifications were not written: {}", error.what());
    }
}
