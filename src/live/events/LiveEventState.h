#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/StateSaveBase.h"
#include "live/events/LiveEventCalendarData.h"
#include "live/events/LiveEventTimeState.h"

class LiveEventDefinition;
class TimeManager;

/// How many times the player has retried an event whose assets were bad. It belongs to one event id.
struct LiveEventRetryData {
    void Describe(Fields& fields);

    const std::string& EventID() const { return m_eventID; }
    int RetryCount() const { return m_retryCount; }

    std::string m_eventID;
    int m_retryCount = 0;
};

/// The player's saved progress in the current live event, its timing, and the last calendar. The game's subclass
/// holds the current definition and adds its own progress.
struct LiveEventState : StateSaveBase {
    static constexpr const char* DEFAULT_BASE_SAVE_KEY = "liveEvents";

    enum class EventStateType {
        NONE = 0,
        INITIALISED = 0,
        ANNOUNCED = 1,
        UPDATE_REQUIRED = 2,
        ACTIVE = 3,
        COMPLETED = 4,
        CLOSED = 5,
        HIDDEN_OBJECT_COMPLETE = 6,
        MINIGAME_CHALLENGE_COMPLETE = 7,
    };

    static constexpr const char* RESULT_NORMAL = "normal";
    static constexpr const char* RESULT_SKIPPED_ON_INIT = "skippedInit";
    static constexpr const char* RESULT_SKIPPED_ON_FETCH = "skippedFetch";
    static constexpr const char* RESULT_SKIPPED_ASSETS_MISSING = "skippedNoAssets";
    static constexpr const char* RESULT_SERVER_CANCEL = "serverCancel";
    static constexpr const char* RESULT_ASSETS_DIDNT_LOAD = "assetsDidntLoad";
    static constexpr const char* RESULT_DEBUG_CANCEL = "debugCancel";
    static constexpr const char* RESULT_DEBUG_FORCE_COMPLETE = "debugForceComplete";
    static constexpr const char* RESULT_NO_LONGER_CURRENT = "currentEventCleared";
    static constexpr const char* RESULT_ALL_TASKS_COMPLETE = "allTasksComplete";
    static constexpr const char* RESULT_BAD_DATA = "badData";
    static constexpr const char* RESULT_AFTER_END = "afterEndTime";
    static constexpr const char* RESTARTED_GAME = "restartedGame";

    void Describe(Fields& fields) override;

    virtual void SetCurrentEvent(std::shared_ptr<LiveEventDefinition> definition) = 0;
    virtual LiveEventDefinition* CurrentEvent() const = 0;
    virtual void ResetEventState();

    bool HasCurrentEvent() const;
    void ValidateEvent();
    bool IsEventActive() const { return HasCurrentEvent() && eventState == EventStateType::ACTIVE; }
    bool IsAnnounced() const { return eventState == EventStateType::ANNOUNCED; }
    bool IsCompleted() const { return eventState > EventStateType::ACTIVE; }
    void SetTiming(TimeManager* clock);
    bool HasValidTime() const { return timing && timing->HasSyncedTime(); }
    bool HasMissedEvent() const;
    void SetCompleteResult(const std::string& reason) { completeReason = reason; }
    /// Keeps the count for the current event unless `includeCurrent`; any other event starts again at 0.
    void ResetRetryData(bool includeCurrent);

    EventStateType eventState = EventStateType::NONE;
    std::string completeReason;
    std::string lastAssetError;
    int currency = 0;
    int currencyTotal = 0;
    int badDataCounter = 0;  ///< Carried; not used.
    std::optional<LiveEventCalendarData> lastCalendar;
    bool needsCalendarAcknowledgement = false;
    std::optional<LiveEventTimeState> timing;
    std::vector<std::string> offersClaimed;
    std::optional<LiveEventRetryData> retryData;
};
