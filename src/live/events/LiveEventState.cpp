/*
 * Keeps the progress common to live events in step with the current definition, which the subclass
 * stores and returns through CurrentEvent. Describe names the saved fields, and ValidateEvent
 * drops a saved event that cannot be used. SetTiming needs an event to be set, and HasMissedEvent
 * reports nothing missed until that timing exists.
 */
#include "live/events/LiveEventState.h"

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "live/events/LiveEventDefinition.h"

void LiveEventRetryData::Describe(Fields& fields) {
    fields("m_eventID", m_eventID);
    fields("m_retryCount", m_retryCount);
}

void LiveEventState::Describe(Fields& fields) {
    fields("eventState", eventState);
    fields("completeReason", completeReason);
    fields("lastAssetError", lastAssetError);
    fields("currency", currency);
    fields("currencyTotal", currencyTotal);
    fields("badDataCounter", badDataCounter);
    fields("lastCalendar", lastCalendar);
    fields("needsCalendarAcknowledgement", needsCalendarAcknowledgement);
    fields("timing", timing);
    fields("offersClaimed", offersClaimed);
    fields("retryData", retryData);
}

// The state, timing, calendar and retry data survive. So does lastAssetError, which the subclass
// reads right after calling this.
void LiveEventState::ResetEventState() {
    currency = 0;
    currencyTotal = 0;
    completeReason.clear();
    offersClaimed.clear();
}

// A definition with an empty id counts as no event.
bool LiveEventState::HasCurrentEvent() const {
    const LiveEventDefinition* event = CurrentEvent();
    return event && !event->id.empty();
}

void LiveEventState::ValidateEvent() {
    // A calendar saved by a version that took in any date is checked as the server's is when it arrives.
    if (lastCalendar) lastCalendar->DropEntriesOutOfRange("saved");
    if (!CurrentEvent()) return;
    if (!CurrentEvent()->id.empty() && !CurrentEvent()->AreTimesInRange()) {
        Logging::LogError("LiveEventState: the saved event '{}' is dropped: its times are out of range",
                          CurrentEvent()->id);
    } else if (!CurrentEvent()->id.empty()) {
        // Only an event with an id and times in range gets out here; one without an id is dropped
        // with no log entry.
        return;
    }
    SetCurrentEvent(nullptr);
}

void LiveEventState::SetTiming(TimeManager* clock) {
    const LiveEventDefinition* event = CurrentEvent();
    if (!event) return;
    timing.emplace(clock, event->dateStart, event->fixedDurationSeconds, event->periodSeconds,
                   event->announcePeriodSeconds, event->cutoffSeconds, event->useStandardTime);
}

bool LiveEventState::HasMissedEvent() const {
    // An active event is never missed, whatever its timing says.
    if (!HasCurrentEvent() || eventState == EventStateType::ACTIVE || !timing) return false;
    return timing->HasMissed();
}

void LiveEventState::ResetRetryData(bool includeCurrent) {
    if (!retryData) retryData.emplace();
    const LiveEventDefinition* event = HasCurrentEvent() ? CurrentEvent() : nullptr;
    // With a count of 2 for event "a", the count stays 2 while "a" is current; if "b" is current,
    // the record becomes "b" with 0.
    if (!includeCurrent && event && event->id == retryData->m_eventID) return;
    retryData->m_eventID = event ? event->id : std::string();
    retryData->m_retryCount = 0;
}
