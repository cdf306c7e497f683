/*
 * Keeps a list of callbacks sorted by priority and turns their answers into local notifications
 * when the app is left. Init subscribes to the leaving and returning events; leaving runs
 * SetUpLocalNotifications, which clears old notifications, checks the player's stored consent,
 * gathers and time-shifts the answers, and lets SetNotifications pass them to the platform
 * subclass. Consent is not held here but in the shared PlayerOptions, and the prompt and the
 * options toggle both change it through SetNotificationState. Settings have to be loaded before
 * anything is scheduled, because the default sound and the icon come from them.
 */
#include "services/notifications/NotificationFeature.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(NotificationSettings);

namespace Events = GameFeatureEventTypes::Notifications;

void NotificationSettings::Android::Describe(Fields& fields) {
    fields("channelId", channelId);
    fields("channelName", channelName);
    fields("channelDescription", channelDescription);
    fields("channelImportance", channelImportance);
}

void NotificationSettings::Describe(Fields& fields) {
    fields("icon", icon);
    fields("defaultSound", defaultSound);
    fields.Term("dialogTitle", dialogTitle);
    fields.Term("dialogBody", dialogBody);
    fields("dialogAsset", dialogAsset);
    fields("android", android);
}

// A time of 90 minutes prints as 1.50 hrs.
std::string NotificationFeature::NotificationInfo::ToString() const {
    return fmt::format("\"{}\" in {:.2f} hrs", body, timeTillFire.TotalHours());
}

// Takes back the two subscriptions made in Init, whose delegates are bound to this object, so the
// pairs of event and method must stay the same in both places.
NotificationFeature::~NotificationFeature() {
    ::FeatureManager& features = FeatureManager();
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp,
                                              {this, &NotificationFeature::SetUpLocalNotifications});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                              {this, &NotificationFeature::NotificationClearPending});
    features.StopImmediatelyNotifyingListeners(Events::OnNotificationsReady);
}

bool NotificationFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<NotificationSettings>(NotificationSettings::RESOURCE_PATH);
    return true;
}

void NotificationFeature::Init() {
    // Does on a fresh start what the returning event does later, so notifications scheduled when
    // the app was last left are cancelled here too.
    NotificationClearPending();
    // The list is emptied before OnNotificationsReady goes out; clearing it afterwards would drop
    // whatever listeners register in answer to that event.
    m_notificationRegistrations.clear();
    ::FeatureManager& features = FeatureManager();
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp,
                                       {this, &NotificationFeature::SetUpLocalNotifications});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                       {this, &NotificationFeature::NotificationClearPending});
    features.BroadcastGameFeatureEvent(Events::OnNotificationsReady, this);
    features.ImmediatelyNotifyListeners(Events::OnNotificationsReady);
    Logging::LogIfDebug("NotificationFeature: Init Called");
}

::PlayerOptions* NotificationFeature::Options() const {
    ::PlayerOptions* options = nullptr;
    // The pointer stays null when the lookup does not fill it in, which is why the callers here
    // test the result before using it.
    FeatureManager().GetSharedProperty(SharedFeatureKeys::PLAYER_OPTIONS, options);
    return options;
}

// Keeps one entry per id. An empty callback or a negative id is refused, while 0 is allowed. When
// a different owner registers a known id, only the callback is replaced: the entry keeps its first
// priority and place, so id 20 registered at priority 5 and again at priority 1 stays at 5.
void NotificationFeature::RegisterNotification(int id, int priority, NotificationCallback callback) {
    Logging::LogIfDebug(
        "NotificationFeature: Attempting to register push ID :{} There are currently {} push in the list", id,
        m_notificationRegistrations.size());
    if (!callback || id < 0) {
        Logging::LogError("NotificationFeature: Invalid Registration id:{}", id);
        return;
    }
    for (NotificationRegistration& registration : m_notificationRegistrations) {
        if (registration.id != id) continue;
        // The same owner registering an id twice is treated as a mistake and its first callback
        // stays; a different owner takes the id over.
        if (registration.SetNotification.Owner() == callback.Owner()) {
            Logging::LogError("Notifications: Duplicate id:{}", id);
        } else {
            registration.SetNotification = std::move(callback);
        }
        return;
    }
    m_notificationRegistrations.push_back({priority, id, std::move(callback), std::nullopt});
    // Lower numbers come first, and the stable sort keeps entries of equal priority in the order
    // they were registered. This is also the order in which callbacks are asked and notifications
    // are scheduled.
    std::ranges::stable_sort(m_notificationRegistrations, {}, &NotificationRegistration::priority);
    Logging::LogIfDebug("NotificationFeature: Push with ID :{} Now registered. There are currently {} push in the list",
                        id, m_notificationRegistrations.size());
}

bool NotificationFeature::HasNotificationId(int id) const {
    return std::ranges::any_of(m_notificationRegistrations,
                               [id](const NotificationRegistration& registration) { return registration.id == id; });
}

// Reflects only the stored consent, not whether the system lets notifications through;
// NotificationPermissionsGranted answers that.
bool NotificationFeature::AreNotificationsActive() const {
    const ::PlayerOptions* options = Options();
    return options && options->Notifications() == NotificationState::ACCEPTED;
}

// Everything but UNREQUESTED counts, including DECLINED_NEVER_REQUESTED, the state left by
// refusing the game's own prompt. Without player options the answer is false.
bool NotificationFeature::HaveNotificationsBeenRequested() const {
    const ::PlayerOptions* options = Options();
    return options && options->Notifications() != NotificationState::UNREQUESTED;
}

// The new state is stored first, so a listener that reads the options during OnConsentChanged
// already sees it. Setting ACCEPTED again still registers with the system, but the event goes out
// only when the state really changes.
void NotificationFeature::SetNotificationState(NotificationState state) {
    ::PlayerOptions* options = Options();
    if (!options) return;
    const NotificationState old = options->Notifications();
    options->SetNotifications(state);
    if (state == NotificationState::ACCEPTED) RegisterNotificationsWithOS();
    if (state != old) {
        NotificationConsentArgs args(state);
        FeatureManager().BroadcastGameFeatureEvent(Events::OnConsentChanged, this, args);
    }
}

// Switching off touches only ACCEPTED, so an undecided or already declined state is not
// overwritten. Switching on always ends in ACCEPTED; the system permission and the stored state
// decide only whether the player is also registered or shown the way to the system settings.
void NotificationFeature::SetNotificationsEnabledFromToggle(bool enable) {
    ::PlayerOptions* options = Options();
    if (!options) return;
    const bool granted = NotificationPermissionsGranted();
    const NotificationState stored = options->Notifications();
    Logging::LogAlways("NotificationFeature: Notification OS Permission Granted = {}", granted);
    Logging::LogAlways("NotificationFeature: Current Game Save Notification State Was = {}",
                       EnumTable::Of<NotificationState>().NameOf(static_cast<int>(stored)));
    if (!enable) {
        if (stored != NotificationState::ACCEPTED) return;
        Logging::LogAlways("NotificationFeature: Setting Notifications to now be DECLINED REQUESTED");
        SetNotificationState(NotificationState::DECLINED_REQUESTED);
        return;
    }
    if (granted) {
        Logging::LogAlways(
            "NotificationFeature: Setting ZarnPush.NotificationState to now be ACCEPTED, user likely "
            "agreed in the OS toggled it off and on in Options ");
        SetNotificationState(NotificationState::ACCEPTED);
    } else if (stored == NotificationState::DECLINED_NEVER_REQUESTED) {
        // SetNotificationState registers again when it stores ACCEPTED, so an override of
        // RegisterNotificationsWithOS must bear being called twice in a row.
        RegisterNotificationsWithOS();
        Logging::LogAlways("NotificationFeature: Setting Notifications to now be ACCEPTED");
        SetNotificationState(NotificationState::ACCEPTED);
    } else {
        // Reached for every stored state except DECLINED_NEVER_REQUESTED while the permission is
        // missing. Consent is recorded at once, but the system still blocks delivery, so the
        // how-to dialog follows.
        Logging::LogAlways(
            "NotificationFeature: User previously accepted and then removed Notifications in OS - "
            "Toggling Notifciations back on for Android. ");
        SetNotificationState(NotificationState::ACCEPTED);
        ShowNotificationsHowTo();
    }
}

// Does nothing without a UI. Only OK leads to the system settings; any other result just ends the
// dialog.
void NotificationFeature::ShowNotificationsHowTo() {
    const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
    if (!ui) return;
    ui->DialogManager().ShowDialogGeneric("GAME/HOW_TO_NOTIFICATIONS_TITLE", "GAME/HOW_TO_NOTIFICATIONS_MSG",
                                          {&ui->DialogManager(),
                                           [](DialogResult result) {
                                               if (result == DialogResult::OK) NativeUtils::OpenAppSettings();
                                           }},
                                          "GAME/ACTION_GOTO_SETTINGS", "Orvex/BACK");
}

// Only the hour is compared, so 21:59 still passes and 22:00 does not. At 20:00 with 3.5 hours to
// go, the fire time is 23:30; it moves to 08:00 the next day and 12 hours are returned.
TimeSpan NotificationFeature::AdjustPushToReasonableTime(DateTime now, TimeSpan timeTillFire) {
    DateTime fire = now + timeTillFire;
    const int hour = fire.Hour();
    if (hour > MAX_PUSH_HOUR) {
        fire = fire.Date().AddDays(1).AddHours(MIN_PUSH_HOUR);
    } else if (hour < MIN_PUSH_HOUR) {
        // After midnight the date is already the right one, so no day is added: 03:15 becomes
        // 08:00 on the same date.
        fire = fire.Date().AddHours(MIN_PUSH_HOUR);
    }
    return fire - now;
}

void NotificationFeature::SetUpLocalNotifications() {
    Logging::LogAlways("NotificationFeature: Update Local Notifications");
    // Clearing comes before the consent check so that a player who has withdrawn consent also
    // loses what was scheduled earlier. It also keeps repeated calls from piling up duplicates
    // where the platform implements the clearing.
    NotificationClearCurrent();
    NotificationClearPending();
    const ::PlayerOptions* options = Options();
    // Missing options are read as UNREQUESTED, so nothing is scheduled without a known consent.
    const NotificationState state = options ? options->Notifications() : NotificationState::UNREQUESTED;
    if (state != NotificationState::ACCEPTED) {
        Logging::LogAlways(
            "NotificationFeature: Tried to schedule a notification but NotificationState isn't Accepted.  It is - {}",
            EnumTable::Of<NotificationState>().NameOf(static_cast<int>(state)));
        return;
    }
    // Read once, so all answers of this pass are shifted against the same moment.
    const DateTime now = GameOrvex::TimeManager().NowSystem();
    for (size_t index = 0; index < m_notificationRegistrations.size(); ++index) {
        NotificationRegistration& registration = m_notificationRegistrations[index];
        // A callback must leave the registration list alone, because the reference taken above
        // points into that vector until the end of this pass.
        std::optional<NotificationInfo> answer = registration.SetNotification();
        registration.currentNotification.reset();
        if (answer) {
            Logging::LogAlways("{}: Got {} for id {}[{}]", "NotificationFeature", "NotificationInfo", registration.id,
                               index);
            answer->timeTillFire = AdjustPushToReasonableTime(now, answer->timeTillFire);
            registration.currentNotification = std::move(answer);
        } else {
            Logging::LogAlways("{}: No {} found for id {}[{}]", "NotificationFeature", "NotificationInfo",
                               registration.id, index);
        }
    }
    Logging::LogAlways("NotificationFeature: Calling Set Notifications");
    SetNotifications();
}

// Hands over the answers that SetUpLocalNotifications left in the entries. It does not check
// consent itself, so it relies on being called after that check.
void NotificationFeature::SetNotifications() {
    Logging::LogAlways("NotificationFeature: In Set Notifications - list is {}", m_notificationRegistrations.size());
    for (NotificationRegistration& registration : m_notificationRegistrations) {
        if (const std::optional<NotificationInfo>& info = registration.currentNotification) {
            PlatformSetNotification(registration.id, info->body, info->action,
                                    info->sound.empty() ? m_settings->defaultSound : info->sound, m_settings->icon, 1,
                                    info->timeTillFire);
            Logging::LogAlways("{}: Setting Local Notification {}\n {}", "NotificationFeature", registration.id,
                               info->ToString());
        } else {
            Logging::LogAlways("NotificationFeature: Nothing set for id {}", registration.id);
        }
        // Each answer serves one departure only; the next one asks the callbacks afresh.
        registration.currentNotification.reset();
    }
}

// Queues the prompt and returns; the state changes only once the player answers. Any result but OK
// is stored as DECLINED_NEVER_REQUESTED, which lets the options toggle later register with the
// system instead of sending the player to its settings.
void NotificationDialogExtensions::ShowNotificationsDialog(UIDialogManager& dialogs) {
    NotificationFeature* feature = GameOrvex::FeatureManager().GetRequiredFeature<NotificationFeature>();
    if (!feature) return;
    UIDialogSetup setup;
    setup.title = feature->Settings()->dialogTitle;
    setup.body = feature->Settings()->dialogBody;
    setup.SetupButton(DialogResult::OK);
    setup.SetupButton(DialogResult::NO);
    setup.action = {
        &dialogs, [](DialogResult result) {
            // Looked up again instead of captured, since the queued dialog may be answered after
            // the feature is gone.
            NotificationFeature* notifications = GameOrvex::FeatureManager().GetFeature<NotificationFeature>();
            if (!notifications) return;
            notifications->SetNotificationState(
                result == DialogResult::OK ? NotificationState::ACCEPTED : NotificationState::DECLINED_NEVER_REQUESTED);
            GameOrvex::InstanceOrvex()->SaveGame(true);
        }};
    dialogs.QueueDialog(std::move(setup));
}
