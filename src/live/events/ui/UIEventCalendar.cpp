/*
 * Builds the calendar screen from the live event feature's calendar and keeps the player's
 * reminders in a save container. Init loads and prunes the saves and subscribes to language and
 * calendar changes, so it must run before OnEnter, which has the list built. Each listed event
 * becomes an entry under its month's container, and its images are requested; a spinner stands in
 * for the list until no request is pending. A calendar update or a new language tears the list
 * down and rebuilds it at once if the screen is showing, otherwise at the next entry.
 */
#include "live/events/ui/UIEventCalendar.h"

#include "services/notifications/NotificationFeature.h"

#include "game/onboarding/OnboardingManagerPelluna.h"

#include "engine/input/Input.h"

#include "engine/core/Utf.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/Texture2DFileHandler.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/states/GameStateEventCalendar.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/events/EventCalendarResources.h"
#include "live/events/LiveEventFeature.h"
#include "live/events/ui/UIEventCalendarInfo.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIEventCalendar);

namespace {

constexpr const char* IMAGE_BUCKET = "news";
/// A texture of this size is the store's stand-in for one that did not load.
constexpr int PLACEHOLDER_SIDE = Texture2DFileHandler::PLACEHOLDER_SIDE;

}  // namespace

void EventSaves::Describe(Fields& fields) {
    fields("m_eventID", m_eventID);
    fields("m_eventTitle", m_eventTitle);
    fields("m_reminderSet", m_reminderSet);
    fields("m_startDate", m_startDate);
}

void EventCalendarSaves::Describe(Fields& fields) { fields("Items", Items); }

// The pointer leads into Items, so it holds only until SaveEvent or RemovePastEvents next changes
// the vector. An unknown id gives null.
const EventSaves* EventCalendarSaves::GetEvent(const std::string& id) const {
    const auto found = std::ranges::find(Items, id, &EventSaves::m_eventID);
    return found == Items.end() ? nullptr : &*found;
}

// An id that was never saved counts as having no reminder.
bool EventCalendarSaves::GetEventReminderState(const std::string& id) const {
    const EventSaves* event = GetEvent(id);
    return event && event->m_reminderSet;
}

void EventCalendarSaves::SaveEvent(const std::string& id, const std::string& title, bool reminderSet,
                                   int64_t startDate) {
    bool known = false;
    for (EventSaves& item : Items) {
        // The loop runs on after a match, so if an id is stored more than once, each copy gets the
        // same flag.
        if (item.m_eventID != id) continue;
        item.m_reminderSet = reminderSet;
        known = true;
    }
    if (!known) Items.push_back({id, title, reminderSet, startDate});
}

void EventCalendarSaves::RemovePastEvents(DateTime now) {
    const int64_t nowMs = ExtensionsTime::ToJsMillis(now);
    // Walking from the back means that an erase shifts only items already looked at. The index is
    // tested before it is decremented, so three items are visited as 2, 1, 0, and an empty list is
    // never entered despite the unsigned type.
    for (size_t at = Items.size(); at-- > 0;) {
        // The comparison is strict: an event that starts at this very millisecond is kept.
        if (Items[at].m_startDate < nowMs) Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void UIEventCalendar::MonthObjects::Describe(Fields& fields) { fields("m_objects", m_objects); }

UIEventCalendar::UIEventCalendar() = default;
// OnSetLanguage is static and outlives the screen, so the handler has to go before the object
// does. The flag is still false if Init never ran, and then there is nothing to remove.
UIEventCalendar::~UIEventCalendar() {
    if (m_listening)
        StringTable::OnSetLanguage -= Action<const std::string&>{this, &UIEventCalendar::OnLanguageChanged};
}

// Event dates are compared with this UTC time, not with the device's local time.
DateTime UIEventCalendar::Now() { return WallClock::UtcNow(); }

void UIEventCalendar::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_mainScrollerLayoutGroup", m_mainScrollerLayoutGroup);
    fields.Required("m_mainScrollView", m_mainScrollView);
    fields.Required("m_calendarItemTemplate", m_calendarItemTemplate);
    fields("m_tapToContinue", m_tapToContinue);
    fields.Required("m_waitSpinner", m_waitSpinner);
    fields.Required("m_calendarItemsContainer", m_calendarItemsContainer);
    fields.Required("m_monthPool", m_monthPool);
    fields("m_endSpacer", m_endSpacer);
    fields.Required("m_monthObjects", m_monthObjects);
    fields.Required("m_content", m_content);
    fields("m_backButon", m_backButon);
    fields("m_emptyNote", m_emptyNote);
    fields.Callable("OnBackButtonClick", this, &UIEventCalendar::OnBackButtonClick);
}

void UIEventCalendar::Init(Ref<GameStateEventCalendar> state) {
    m_parent = state;
    // The saves are loaded and pruned here, before any entry exists, because AddItemToCalendar
    // asks them whether an event's reminder is set.
    m_stateSaveContainer = StateSaveContainer<EventCalendarSaves>::CreateWithKey(SAVE_KEY, GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
    m_stateSaveContainer->State().RemovePastEvents(Now());
    m_stateSaveContainer->SaveState();
    GameOrvex::Save().ForceWrite();
    if (m_tapToContinue) m_tapToContinue->Owner()->SetActive(false);
    StringTable::OnSetLanguage += Action<const std::string&>{this, &UIEventCalendar::OnLanguageChanged};
    m_listening = true;
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(
        GameFeatureEventTypes::LiveEvents::OnLiveEventCalendarUpdated,
        {this, [this](const std::string&, EventSender, GameFeatureArgs&) {
             Logging::LogAlways("Live Event : Calendar OnRemoteConfigUpdated - Clearing Calendar");
             ResetScreen();
         }});
    if (const LiveEventFeature* events = GameOrvex::GetFeature<LiveEventFeature>()) {
        const DateTime now = Now();
        for (const LiveEventCalendarData::CalendarEvent& event : events->GetEventCalendar()) {
            // One notification is enough: the loop takes the first event, in the list's own order,
            // that still lies ahead, and then stops.
            if (event.EventDate() <= now) continue;
            SetupNotificationReminder(event.TitleLocalised(), event.EventDate(), REMINDER_NOTIFICATION_ID);
            break;
        }
    }
}

void UIEventCalendar::SetupNotificationReminder(const std::string& title, DateTime date, int id) {
    NotificationFeature* notifications = GameOrvex::GetFeature<NotificationFeature>();
    // An id that is already registered is left as it is, so a later call with the same id does not
    // replace the title or date.
    if (!notifications || notifications->HasNotificationId(id)) return;
    // The info is put together when the callback runs, not now, so the delay is counted from that
    // moment. For an event 10 hours away, a callback run 4 hours later yields 6 hours. The title,
    // however, is captured in the language in force at registration.
    notifications->RegisterNotification(
        id, REMINDER_PRIORITY, {this, [title, date]() -> std::optional<NotificationFeature::NotificationInfo> {
                                    return NotificationFeature::NotificationInfo(
                                        StringTable::LocaliseWithInsertions("GAME/EVENT_NOTIFICATION_BODY", title),
                                        Utf::ToUpper(StringTable::Localise(LiveEventFeature::EVENT_NOTIFICATION_TITLE)),
                                        date - Now());
                                }});
}

// Entries hold texts that were localised when they were made, so a new language needs a rebuild
// and not just a redraw.
void UIEventCalendar::OnLanguageChanged(const std::string&) { ResetScreen(); }

// Hands out the live state by reference and needs the container that Init makes. A change made
// through it is kept only once SaveState is called.
EventCalendarSaves& UIEventCalendar::GetEventCalendarSaves() { return m_stateSaveContainer->State(); }

void UIEventCalendar::OnEnter() {
    UIFloatingScreen::OnEnter();
    // A list that is already built is reused on later entries, until something clears the flag.
    if (!m_isSetUp) SetupScreen();
}

std::vector<LiveEventCalendarData::CalendarEvent> UIEventCalendar::EventsInScope(
    std::vector<LiveEventCalendarData::CalendarEvent> events, DateTime now) {
    // The sort is stable, so events that share a date keep the order the calendar gave them.
    std::ranges::stable_sort(events, {}, &LiveEventCalendarData::CalendarEvent::m_dateOfEvent);
    // The last moment of the month two months ahead.
    const DateTime firstOfMonth = DateTime::From(now.Year(), now.Month(), 1);
    // The current month counts as the first of the three. On 15 May the base is 1 May, three
    // months on is 1 August, and one second less gives 31 July 23:59:59. Starting from the first
    // of the month also avoids adding months to a day such as the 31st, which not every month has.
    const DateTime end = firstOfMonth.AddMonths(NUM_MONTHS_CALENDAR_SCOPE).AddSeconds(-1);
    std::erase_if(events, [&](const LiveEventCalendarData::CalendarEvent& event) {
        const DateTime date = event.EventDate();
        // An event dated exactly now is dropped as already begun, while one dated exactly at the
        // end is kept.
        return !(date > now) || date > end;
    });
    return events;
}

void UIEventCalendar::SetupScreen() {
    if (m_isSetUp) return;
    const auto* feature = GameOrvex::GetFeature<LiveEventFeature>();
    const std::vector<LiveEventCalendarData::CalendarEvent> calendar =
        feature ? feature->GetEventCalendar() : std::vector<LiveEventCalendarData::CalendarEvent>();
    Logging::LogAlways("Live Event Calendar has : {} items in it", calendar.size());
    // The pool is inactive, so any month header or container parented to it stays hidden. Only
    // months that receive an event are moved out of it.
    m_monthPool->SetActive(false);
    m_pendingRemoteResources.clear();
    m_calendarEntries.clear();
    // From here until UpdateElement finds no pending request, the spinner shows and the list does
    // not. If no entry names an image, that happens on the next update.
    m_waitSpinner->Owner()->SetActive(true);
    m_calendarItemsContainer->SetActive(false);
    bool first = true;
    for (const auto& event : EventsInScope(calendar, Now())) {
        AddItemToCalendar(event, first);
        first = false;
    }
    // This comes after the loop because month headers and contents are parented to the same group,
    // and the spacer belongs behind them.
    if (m_endSpacer) m_endSpacer->SetParent(m_mainScrollerLayoutGroup.Get(), false);
    // A calendar with nothing to list (offline, or none announced) says so rather than show a bare panel.
    if (m_emptyNote) m_emptyNote->SetActive(m_calendarEntries.empty());
    // A rebuilt list starts at zero offset, as the old scroll position may lie beyond its new
    // length.
    if (const Ref<RectTransform> content = m_mainScrollView->Content()) content->SetAnchoredPosition({0, 0});
    m_isSetUp = true;
    m_lastSetupDate = Now();
}

void UIEventCalendar::AddItemToCalendar(const LiveEventCalendarData::CalendarEvent& event, bool first) {
    if (!event.Validate()) {
        Logging::LogError("Live Event Calendar item failed to validate");
        return;
    }
    // Month() runs from 1 to 12, the containers from 0, so March gives 2. The year can be ignored
    // because the scope spans three months, in which no month comes twice: from November the
    // indices are 10, 11 and 0. Months join the layout in event order, so January then follows
    // December.
    const int month = event.EventDate().Month() - 1;
    // A month without a container is skipped before anything is instantiated, so no orphan entry
    // is left behind.
    if (month < 0 || month >= static_cast<int>(m_content.size()) || !m_content[month]) return;
    const Ref<SceneObject> made = Instantiate(m_calendarItemTemplate, m_content[month].Get());
    // The copy is switched on explicitly, so the template itself may stay inactive in the scene.
    made->SetActive(true);
    const Ref<UIEventCalendarInfo> entry = made->GetComponent<UIEventCalendarInfo>();
    if (!entry) return;
    entry->SetInfo(event.EventID(), event.EventDate(), event.TitleLocalised(), event.DescriptionLocalised(),
                   GetEventCalendarSaves().GetEventReminderState(event.EventID()), event.IsGameUpdate(), first);
    m_calendarEntries.push_back(entry);
    Logging::LogAlways("Live Event added to calendar : {}", event.EventID());

    // Resource data that does not read leaves the defaults: the entry is listed in plain colours, without images.
    const EventCalendarResources resources = event.GetResourceData<EventCalendarResources>();
    entry->SetupColours(resources.backingColor, resources.headerColor, resources.headerTileColor, resources.buttonColor,
                        resources.headerFontOutlineColor);
    // An empty name starts no request, so it leaves nothing for the spinner to wait for.
    if (!resources.featureArt.empty()) LoadFeatureImage(resources.featureArt, entry);
    if (!resources.bannerTile.empty()) LoadHeadingImage(resources.bannerTile, entry);

    if (month < static_cast<int>(m_monthObjects.size())) {
        for (const Ref<SceneObject>& header : m_monthObjects[month].m_objects) {
            // The parent tells whether the header has been placed. The first event of a month
            // moves it into the group; a second event in that month finds it there and leaves it
            // alone.
            if (header && header->Parent() != m_mainScrollerLayoutGroup.Get()) {
                header->SetParent(m_mainScrollerLayoutGroup.Get(), false);
                header->SetActive(true);
            }
        }
        // The month's entries follow its header.
        m_content[month]->SetParent(m_mainScrollerLayoutGroup.Get(), false);
    }
}

// Marks the image as pending, asks for it and hands it to the entry when it arrives. The attempt
// number is 0 for the first request and 1 for the repeat, so one image causes two requests at
// most.
void UIEventCalendar::LoadImage(const std::string& id, Ref<UIEventCalendarInfo> entry, bool feature, int attempt) {
    // Inserted before the request goes out, so that an answer given at once still finds its mark.
    // Two entries with the same image hold two marks.
    m_pendingRemoteResources.insert(id);
    GameOrvex::ZarnowCentral().GetRemoteImage(
        id, IMAGE_BUCKET,
        {this, [this, id, entry, feature, attempt](std::shared_ptr<Texture> texture) {
             // Erasing by iterator removes a single mark; erasing by key would drop all marks for
             // this id and could end the wait while another entry's image is still on its way. The
             // mark may also be gone already, as SetupScreen clears the set.
             if (const auto found = m_pendingRemoteResources.find(id); found != m_pendingRemoteResources.end()) {
                 m_pendingRemoteResources.erase(found);
             }
             const bool placeholder =
                 texture && texture->Width() == PLACEHOLDER_SIDE && texture->Height() == PLACEHOLDER_SIDE;
             // A stand-in is asked for once more, and then counts as not loaded.
             if (placeholder && attempt == 0) {
                 // The repeat puts its mark back within this same call, so the spinner does not
                 // stop between the two requests.
                 LoadImage(id, entry, feature, 1);
                 return;
             }
             if (!texture || placeholder) {
                 Logging::LogError(feature ? "Event Calendar : Failed to load feature image!"
                                           : "Event Calendar : Failed to load heading image!");
                 return;
             }
             // ResetScreen may have destroyed the entry while the request was running.
             if (!entry) return;
             feature ? entry->SetFeatureImage(texture) : entry->SetHeadingImage(texture);
         }});
}

void UIEventCalendar::ResetScreen() {
    m_isSetUp = false;
    for (const Ref<SceneObject>& container : m_content) {
        if (!container) continue;
        // Children are removed from the last to the first, so the remaining indices stay valid.
        // They must go immediately, because SetupScreen may fill the same container again before
        // this method returns.
        for (int at = container->ChildCount() - 1; at >= 0; --at) DestroyImmediate(container->GetChild(at));
        container->SetParent(m_monthPool.Get(), false);
    }
    for (const MonthObjects& month : m_monthObjects) {
        for (const Ref<SceneObject>& header : month.m_objects) {
            // Headers have to leave the layout group here, since AddItemToCalendar places and
            // switches on only those whose parent is some other object.
            if (header) header->SetParent(m_monthPool.Get(), false);
        }
    }
    m_calendarEntries.clear();
    // A hidden screen is only emptied; the cleared flag makes OnEnter build it later.
    if (IsShowing()) SetupScreen();
}

void UIEventCalendar::Show() {
    UIFloatingScreen::Show();
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (m_isSetUp && !m_calendarEntries.empty() && !onboarding.HasTriggered(TUTORIAL_POINT)) {
        // Acknowledged before the sequence starts, so another Show during the tutorial does not
        // start a second one. With an empty list neither step happens, and the hint is left for a
        // later Show.
        onboarding.AcknowledgePoint(TUTORIAL_POINT);
        Game::Instance()->StartSequence(ReminderTutorial());
    }
    if (auto* feature = GameOrvex::GetFeature<LiveEventFeature>()) feature->AcknowledgeCalendar();
}

void UIEventCalendar::OnShowComplete() { SetInteractive(true); }

Sequence UIEventCalendar::ReminderTutorial() {
    // The sequence is started on Game and not on this screen, so the screen may be gone when a
    // wait ends. Each wait on the screen's state therefore also ends when self is null, and self
    // is tested before members are used.
    const Ref<UIEventCalendar> self = this;
    co_await Until([self] { return !self || !self->m_calendarEntries.empty(); });
    // Both conditions are needed: the last image may have been answered while the list is still
    // hidden, until UpdateElement swaps it for the spinner.
    co_await Until(
        [self] { return !self || (!self->HasPendingImages() && !self->m_waitSpinner->Owner()->ActiveSelf()); });
    // A reset during the second wait may have emptied the list again, so it is checked once more
    // before the first entry is taken.
    if (!self || m_calendarEntries.empty() || !m_calendarEntries.front()) co_return;
    const Ref<RectTransform> entry = m_calendarEntries.front()->Owner()->GetComponent<RectTransform>();
    ShowHint(TUTORIAL_POINT, entry);
    co_await Until([] { return Input::WasPointerPressed(); });
    if (!self) co_return;
    if (m_tapToContinue) m_tapToContinue->Owner()->SetActive(false);
    HideHint(TUTORIAL_POINT);
}

void UIEventCalendar::UpdateElement(float dt) {
    UIFloatingScreen::UpdateElement(dt);
    // The spinner's active flag doubles as the loading state. Once it is off, the rest is skipped
    // until SetupScreen turns it on again.
    if (!m_waitSpinner->Owner()->ActiveSelf()) return;
    if (m_pendingRemoteResources.empty()) {
        m_waitSpinner->Owner()->SetActive(false);
        m_calendarItemsContainer->SetActive(true);
        return;
    }
    const Vec3 angles = m_waitSpinner->Owner()->EulerAngles();
    // The spinner turns 200 degrees a second, a full turn in 1.8 seconds. Unscaled time keeps it
    // turning when game time is slowed or paused.
    m_waitSpinner->Owner()->SetEulerAngles({angles.x, angles.y, angles.z - 200 * Time::UnscaledDelta()});
}

void UIEventCalendar::OnBackButtonClick() {
    if (m_parent) m_parent->UIOnExit();
}

void UIEventCalendar::SaveEventReminderStat(const std::string& id, const std::string& title, bool reminderSet,
                                            DateTime date) {
    // The date is stored in the same milliseconds that RemovePastEvents compares with, so a new
    // reminder is dropped by the first Init after its event has begun.
    GetEventCalendarSaves().SaveEvent(id, title, reminderSet, ExtensionsTime::ToJsMillis(date));
    m_stateSaveContainer->SaveState();
    GameOrvex::Save().ForceWrite();
}

void UIEventCalendar::DisablePastMonths() {
    const int current = Now().Month() - 1;
    for (int month = 0; month < static_cast<int>(m_monthObjects.size()); ++month) {
        for (const Ref<SceneObject>& header : m_monthObjects[month].m_objects) {
            if (header) header->SetActive(month >= current);
        }
    }
}

void UIEventCalendar::DisableBlankMonths() {
    // Both lists are indexed by month, so the loop ends with the shorter one.
    for (int month = 0; month < static_cast<int>(m_monthObjects.size()) && month < static_cast<int>(m_content.size());
         ++month) {
        // A month without a container counts as blank too. Headers are only ever switched off
        // here; a month that has entries keeps whatever state its header had.
        const bool blank = !m_content[month] || m_content[month]->ChildCount() == 0;
        for (const Ref<SceneObject>& header : m_monthObjects[month].m_objects) {
            if (header && blank) header->SetActive(false);
        }
    }
}
