/*
 * Stores league events and passes each to the listeners of its exact class. An event is queued
 * before they run, so a listener already finds it there.
 */
#include "leagues/manager/LeagueEvents.h"

#include "framework/diagnostics/Logging.h"

void EventQueue::AddEvent(std::shared_ptr<EventBase> ev) {
    m_events.push_back(ev);
    const EventBase& added = *ev;
    const auto found = m_eventListeners.find(typeid(added));
    if (found == m_eventListeners.end()) return;
    // A listener may register or unregister others while it runs.
    const std::vector<Listener> listeners = found->second;
    // The loop walks the copy, so a listener unregistered meanwhile still gets this event.
    for (const Listener& listener : listeners) listener(*ev);
}

void EventQueue::Unregister(std::type_index type, const Listener& callback) {
    const auto found = m_eventListeners.find(type);
    if (found == m_eventListeners.end()) {
        Logging::LogError("UnregisterEventListener - not registered");
        return;
    }
    std::erase(found->second, callback);
    if (found->second.empty()) m_eventListeners.erase(found);
}
