#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/host/GameFeature.h"
#include "live/events/LiveEventAssets.h"
#include "live/events/LiveEventState.h"
#include "services/notifications/NotificationFeature.h"

struct LanguageSource;
class LiveEventDefinition;
class Sprite;
class TimeManager;

/// One server-announced live event at a time: its saved state and state machine, its timing, the bad-data retries,
/// its asset handler, and the calendar of coming events with its texts. What an event holds and when it moves on is
/// the game's: its subclass supplies the record, the assets, the reading of server data and the target state, and
/// calls the commands below to move the state machine.
class LiveEventFeature : public GameFeature {
public:
    static constexpr const char* EVENT_BUNDLE_FILE_STORE = "eventBundles";
    static constexpr int RETRY_BAD_DATA_AMOUNT = 2;
    /// Awarding a bundle that holds this item clears the current event for a retry.
    static constexpr const char* RESET_EVENT_UTILITY_ITEM_ID = "resetEventUtility";

    static constexpr int NOTIFICATION_PRIORITY = 4;
    /// The title of both event notifications.
    static constexpr const char* EVENT_NOTIFICATION_TITLE = "GAME/EVENT_NEW";

    struct NotificationIds {
        static constexpr int NOTIFY_ID_EVENT_REWARD = 20;
        static constexpr int NOTIFY_ID_EVENT_START = 21;
        static constexpr int NOTIFY_ID_EVENT_ENDING = 22;
    };

    using EventStateType = LiveEventState::EventStateType;

    explicit LiveEventFeature(::FeatureManager& featureManager) : GameFeature(featureManager) {}
    ~LiveEventFeature() override;

    bool LoadSettings() override;
    void Init() override;

    // What the game supplies.
    virtual LiveEventState& State() = 0;
    const LiveEventState& State() const { return const_cast<LiveEventFeature*>(this)->State(); }
    virtual int MaxEventDays() const = 0;
    virtual void PostInit();
    virtual bool CreateSaveState() = 0;
    virtual std::unique_ptr<LiveEventAssets> CreateAssetHandler() = 0;
    virtual bool ServerUpdate(const std::string& eventData, const std::string* eventNextData) = 0;
    virtual void OnNewEventSet() {}
    virtual void UpdateEvent(bool onStartup);
    virtual void RequestServerUpdate() = 0;
    virtual bool TriggerEventStateChange(EventStateType target) = 0;
    virtual EventStateType GetTargetEventState() = 0;
    virtual void OnStateSet(EventStateType /*state*/) {}
    virtual void OnBeforeActivate();
    virtual void OnActivate();
    virtual void OnComplete();
    virtual void SaveState() = 0;
    virtual void OnCalandarUpdatedInternal(const LiveEventCalendarData& calendar);
    virtual void ApplyCalanderStrings();
    virtual std::string GetDefualtIconName() const { return "Default"; }
    virtual std::string SupportGetEventState() = 0;
    virtual bool IsPlayerReadyForEvents() = 0;
    virtual bool CanUpdateEvents() = 0;
    virtual void ReleaseAssets();
    /// The notifications' contents, or nothing.
    virtual std::optional<NotificationFeature::NotificationInfo> SetEventStartNotification() = 0;
    virtual std::optional<NotificationFeature::NotificationInfo> SetEventEndNotification() = 0;

    // Queries.
    LiveEventDefinition* CurrentEvent() const { return State().CurrentEvent(); }
    LiveEventAssets* Assets() const { return m_assets.get(); }
    bool HasCurrentEvent() const { return State().HasCurrentEvent(); }
    /// Current, active and with its assets on the device.
    bool IsEventActive() const;
    /// Current and active, whether or not its assets are on the device: one whose bundle is being fetched again is
    /// still running, and its tokens still the player's.
    bool IsEventRunning() const { return HasCurrentEvent() && State().eventState == EventStateType::ACTIVE; }
    bool IsAnnounced() const { return State().IsAnnounced(); }
    bool AreAssetsReady() const;
    bool IsWaitingForAssets() const;
    bool HasValidTiming() const;
    bool IsBeforeStart() const;
    bool IsAfterStart() const;
    bool IsBeforeEnd() const;
    bool IsAfterEnd() const;
    bool IsAfterAnnounceTime() const;
    bool IsGameVersionValidForEvent() const;
    int GetMinVersion() const;
    int GetOverrideLevel() const;
    bool IsEventTimeValid(const LiveEventDefinition& definition) const;
    TimeSpan GetTimeTillEventEnds() const;
    TimeSpan GetTimeTillStart() const;
    TimeSpan GetTimeActive() const;
    Ref<Sprite> GetIcon() const;
    Ref<Sprite> GetFeatureArt() const;
    std::vector<LiveEventCalendarData::CalendarEvent> GetEventCalendar() const;
    std::optional<std::string> SupportGetCurrentEventName() const;

    // Commands.
    void SetNewEvent(std::shared_ptr<LiveEventDefinition> definition);
    void SetNewState(EventStateType state, const std::string& reason);
    void SetCurrentEventLive();
    void CompleteCurrentEvent(const std::string& reason);
    /// Only an active event is completed.
    void CancelEvent(const std::string& reason);
    void ForceResetEvent(bool callServer);
    void ClearEventForRetry(bool callServer);
    void AcknowledgeCalendar();
    void LoadCurrentEvent();
    void UpdateEventState();
    void CheckForBadData();

protected:
    TimeManager* Clock() const { return m_timeManager; }

    std::unique_ptr<LiveEventAssets> m_assets;
    std::shared_ptr<LanguageSource> m_calendarLanguageSource;

private:
    void OnGameLoaded();
    void OnNotificationsReady();
    void OnCalendarUpdated(const std::string& json);
    bool ShouldRetryForBadData() const;
    /// Loads the assets of the active event; a stored bundle that does not read is fetched again.
    void LoadActiveEventAssets();
    /// The event's timing, when both it and the game clock have been set by the server's time; else none.
    const LiveEventTimeState* ValidTiming() const;

    TimeManager* m_timeManager = nullptr;
};
