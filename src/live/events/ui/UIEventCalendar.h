/*
 * Declares the stored reminder records and the screen that lists coming events beside them. Init
 * creates the save container and the subscriptions, and OnEnter builds the list whenever m_isSetUp
 * is false. Entries report a reminder back through SaveEventReminderStat, which updates the
 * records and writes them out. The pending set links the image requests to the spinner and to the
 * tutorial, both of which wait for it to become empty.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/sequence/Sequence.h"
#include "framework/save/StateSaveBase.h"
#include "game/ui/UIFloatingScreen.h"
#include "live/events/LiveEventCalendarData.h"

template <class T>
class StateSaveContainer;
class GameStateEventCalendar;
class Image;
class Label;
class ScrollView;
class UIEventCalendarInfo;

/// One event the player put into the device's calendar.
struct EventSaves {
    std::string m_eventID;
    std::string m_eventTitle;
    bool m_reminderSet = false;
    int64_t m_startDate = 0;  ///< ms.

    void Describe(Fields& fields);
};

/// The reminders the player set, under "EVENT_CALENDAR_SAVES".
struct EventCalendarSaves : StateSaveBase {
    std::vector<EventSaves> Items;

    void Describe(Fields& fields) override;
    bool GetEventReminderState(const std::string& id) const;
    // True for any stored event, even one whose reminder flag is off; GetEventReminderState tells
    // whether the flag is set.
    bool ContainsEvent(const std::string& id) const { return GetEvent(id) != nullptr; }
    const EventSaves* GetEvent(const std::string& id) const;
    /// Known ids take the flag only; an unknown one is added with all four.
    void SaveEvent(const std::string& id, const std::string& title, bool reminderSet, int64_t startDate);
    void RemovePastEvents(DateTime now);
};

/// The coming live events, a header for each month of this one and the two after it.
class UIEventCalendar : public UIFloatingScreen {
public:
    static constexpr int NUM_MONTHS_CALENDAR_SCOPE = 3;
    static constexpr const char* SAVE_KEY = "EVENT_CALENDAR_SAVES";
    // A fixed id means that at most one such notification is registered at a time, since
    // SetupNotificationReminder does nothing when the id is taken.
    static constexpr int REMINDER_NOTIFICATION_ID = 120;
    static constexpr int REMINDER_PRIORITY = 3;
    static constexpr const char* TUTORIAL_POINT = "eventCalendarReminder";

    // One month's header may consist of several scene objects, which are moved and switched
    // together.
    struct MonthObjects {
        std::vector<Ref<SceneObject>> m_objects;
        void Describe(Fields& fields);
    };

    UIEventCalendar();
    // Defined in the .cpp because the unique_ptr member needs the complete StateSaveContainer type
    // for its deletion, and here that type is only declared.
    ~UIEventCalendar() override;

    void Describe(Fields& fields) override;
    using UIFloatingScreen::Init;
    // Has to run before OnEnter: building an entry dereferences the save container that is made
    // here.
    void Init(Ref<GameStateEventCalendar> state);
    void Show() override;
    void OnEnter() override;
    void SetDirty() { m_isSetUp = false; }
    void OnBackButtonClick();
    void SaveEventReminderStat(const std::string& id, const std::string& title, bool reminderSet, DateTime date);
    EventCalendarSaves& GetEventCalendarSaves();
    void DisablePastMonths();
    void DisableBlankMonths();

    bool IsSetUp() const { return m_isSetUp; }
    // Holds only entries that were actually created, and is emptied by ResetScreen.
    const std::vector<Ref<UIEventCalendarInfo>>& Entries() const { return m_calendarEntries; }
    bool HasPendingImages() const { return !m_pendingRemoteResources.empty(); }
    /// The events listed at `now`, in date order.
    static std::vector<LiveEventCalendarData::CalendarEvent> EventsInScope(
        std::vector<LiveEventCalendarData::CalendarEvent> events, DateTime now);

protected:
    void OnShowComplete() override;
    void UpdateElement(float dt) override;

private:
    void SetupScreen();
    void ResetScreen();
    void AddItemToCalendar(const LiveEventCalendarData::CalendarEvent& event, bool first);
    void LoadFeatureImage(const std::string& id, Ref<UIEventCalendarInfo> entry) { LoadImage(id, entry, true, 0); }
    void LoadHeadingImage(const std::string& id, Ref<UIEventCalendarInfo> entry) { LoadImage(id, entry, false, 0); }
    void LoadImage(const std::string& id, Ref<UIEventCalendarInfo> entry, bool feature, int attempt);
    void OnLanguageChanged(const std::string&);
    void SetupNotificationReminder(const std::string& title, DateTime date, int id);
    /// Points once, ever, at the first entry's reminder button.
    Sequence ReminderTutorial();
    static DateTime Now();

    Ref<SceneObject> m_mainScrollerLayoutGroup;
    Ref<ScrollView> m_mainScrollView;
    Ref<SceneObject> m_calendarItemTemplate;
    Ref<Label> m_tapToContinue;
    Ref<Image> m_waitSpinner;
    Ref<SceneObject> m_calendarItemsContainer;
    // Inactive parent for the headers and containers of months that have nothing to show.
    Ref<SceneObject> m_monthPool;
    Ref<SceneObject> m_endSpacer;
    // Indexed by month from 0 for January, as is m_content, so both lists must be filled in the
    // same order in the scene.
    std::vector<MonthObjects> m_monthObjects;
    std::vector<Ref<SceneObject>> m_content;
    Ref<SceneObject> m_backButon;
    Ref<SceneObject> m_emptyNote;  ///< Says that no event is announced, in place of an empty list.

    Ref<GameStateEventCalendar> m_parent;
    std::unique_ptr<StateSaveContainer<EventCalendarSaves>> m_stateSaveContainer;
    bool m_isSetUp = false;
    // Set once Init has subscribed to the language change, so the destructor knows whether to
    // unsubscribe.
    bool m_listening = false;
    DateTime m_lastSetupDate;
    // A multiset, because several entries may name the same image and each answer must take away
    // only its own mark.
    std::multiset<std::string> m_pendingRemoteResources;
    std::vector<Ref<UIEventCalendarInfo>> m_calendarEntries;
};
