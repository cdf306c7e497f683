#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Delegate.h"
#include "leagues/UserProfileData.h"
#include "leagues/manager/LeagueSnapshot.h"

/// Something the league manager has to tell the league screens. A screen that has shown one consumes it; consumed
/// events stay in the queue and are skipped.
class EventBase {
public:
    virtual ~EventBase() = default;
    virtual std::string ToString() const = 0;

    bool IsConsumed() const { return m_consumed; }
    void Consume() { m_consumed = true; }

private:
    bool m_consumed = false;
};

/// The local player's placing changed with a run's XP.
class EventPlacingChange : public EventBase {
public:
    std::string ToString() const override { return fmt::format("Rank change from {}", indexPrev); }
    /// Makes `tablePrev` hold the players of `tableNow`, so that the change can be animated row by row.
    void MatchIdsOnPrevSnapshot() { LeagueSnapshot::MatchIds(*tablePrev, *tableNow); }

    int indexPrev = 0, indexNow = 0, placingPrev = -1, placingNow = -1;
    LeagueSnapshot::Ptr tablePrev, tableNow;
};

/// A finished week waits to be shown and claimed.
class EventLeagueReset : public EventBase {
public:
    std::string ToString() const override { return fmt::format("League Complete! Result Rank {}", rankNow); }

    int leaguePlacing = -1, rankPrev = 0, rankNow = 0, maxRankPrev = 0, rolloverBonus = 0;
    LeagueSnapshot::Ptr table;
};

class EventTableRefresh : public EventBase {
public:
    std::string ToString() const override { return "League Table Refresh"; }

    LeagueSnapshot::Ptr table;
};

class EventXpChange : public EventBase {
public:
    std::string ToString() const override { return fmt::format("Score change from {}", xpPrev); }

    int xpPrev = 0, xpNow = 0;
    LeagueSnapshot::Ptr currSnapshot;
};

class EventLogin : public EventBase {
public:
    std::string ToString() const override { return "EventLogin"; }

    UserProfileData user;
};

class EventProfilesUpdated : public EventBase {
public:
    std::string ToString() const override { return "EventProfilesUpdated"; }
};

class EventError : public EventBase {
public:
    enum class ErrorType { LOGIN_FAILED = 0, ADD_XP_FAILED = 1 };

    explicit EventError(ErrorType error) : error(error) {}
    std::string ToString() const override { return "EventError"; }

    ErrorType error;
};

class EventLogout : public EventBase {
public:
    enum class Reason { USER_INITIATED = 0, TOO_MANY_FAILED_XP_EVENTS = 1 };

    explicit EventLogout(Reason reason) : reason(reason) {}
    std::string ToString() const override { return "EventLogout"; }

    Reason reason;
};

/// The league's events in the order they happened, and the screens that listen for each class of them.
class EventQueue {
public:
    using Listener = Action<EventBase&>;

    void Init() { ClearEvents(); }
    /// Calls the listeners of exactly this event's class, in the order they registered.
    void AddEvent(std::shared_ptr<EventBase> ev);
    void ClearEvents() { m_events.clear(); }
    int EventCount() const { return static_cast<int>(m_events.size()); }
    EventBase& GetEvent(int i) const { return *m_events.at(static_cast<size_t>(i)); }

    /// The first unconsumed event of class T, or null.
    template <class T>
    std::shared_ptr<T> GetEventByType() const {
        for (const auto& ev : m_events) {
            if (ev->IsConsumed()) continue;
            if (auto typed = std::dynamic_pointer_cast<T>(ev)) return typed;
        }
        return nullptr;
    }
    template <class T>
    void RegisterEventListener(Listener callback) {
        m_eventListeners[typeid(T)].push_back(std::move(callback));
    }
    template <class T>
    void UnregisterEventListener(const Listener& callback) {
        Unregister(typeid(T), callback);
    }
    template <class T>
    bool IsRegistered(const Listener& callback) const {
        const auto found = m_eventListeners.find(typeid(T));
        return found != m_eventListeners.end() && std::ranges::find(found->second, callback) != found->second.end();
    }

private:
    void Unregister(std::type_index type, const Listener& callback);

    std::vector<std::shared_ptr<EventBase>> m_events;
    std::map<std::type_index, std::vector<Listener>> m_eventListeners;
};
