/*
 * Drives the game's clock from one call per frame. UpdateTime compares the current time with the
 * last update's, raises the second tick, lets each scheduler run at most one action, and then
 * fires overdue date triggers. Init must come first, since it sets the starting time and creates
 * the default scheduler that the distributed calls use. Schedulers are kept for the clock's
 * lifetime, and triggers stay sorted by date so that the front one is the next due.
 */
#include "framework/player/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "foundation/time/SlowMoControl.h"

namespace {

constexpr double MAX_SERVER_OFFSET_DAYS = 200;

int WholeSecondsSinceEpoch(DateTime time) {
    // Whole-number division drops the fraction, so 1.9 seconds counts as 1. An int holds about 68
    // years of seconds.
    return static_cast<int>((time - TimeManager::EPOCH).ticks / TimeSpan::TICKS_PER_SECOND);
}

}  // namespace

void TimeManager::UpdateScheduler::RegisterOnSecondDistributed(Action<> action) {
    m_onSecondDistributed.push_back(std::move(action));
}

// Removes one match only, so an action registered twice needs two calls.
void TimeManager::UpdateScheduler::UnregisterOnSecondDistributed(const Action<>& action) {
    const auto found = std::ranges::find(m_onSecondDistributed, action);
    if (found != m_onSecondDistributed.end()) m_onSecondDistributed.erase(found);
}

float TimeManager::UpdateScheduler::DistributedUpdateSpan() const {
    return m_onSecondDistributed.empty() ? 0.0f : 1.0f / static_cast<float>(m_onSecondDistributed.size());
}

void TimeManager::UpdateScheduler::SetActive(bool isActive, DateTime now) {
    // Only the change from inactive to active runs the actions; repeating the current state does
    // not.
    if (isActive && !m_isActive) UpdateAll(now);
    m_isActive = isActive;
}

void TimeManager::UpdateScheduler::Update(DateTime now) {
    if (!m_isActive || m_onSecondDistributed.empty()) return;
    // If the clock was set back, the last tick moves back with it. Otherwise nothing would run
    // until the old time came round again.
    m_lastDistributedTick = std::min(m_lastDistributedTick, now);
    // With 4 actions the span is 0.25 seconds, so each comes round about once a second.
    if ((now - m_lastDistributedTick).TotalSeconds() < DistributedUpdateSpan()) return;

    // The remainder also covers a list that has shrunk: after index 3 with 2 actions left, the
    // next is 0. The initial -1 leads to 0 too.
    const int index = (m_lastDistributedUpdateIndex + 1) % static_cast<int>(m_onSecondDistributed.size());
    m_onSecondDistributed[index]();
    m_lastDistributedUpdateIndex = index;
    // Set to now rather than advanced by one span, so a long pause is not followed by a burst of
    // catching up.
    m_lastDistributedTick = now;
}

void TimeManager::UpdateScheduler::UpdateAll(DateTime now) {
    // Runs over a copy, because an action may register or unregister actions on the way.
    for (const Action<>& action : std::vector(m_onSecondDistributed)) action();
    m_lastDistributedTick = now;
}

TimeManager::TimeManager() : m_slomo(std::make_unique<SlowMoControl>()) {}

TimeManager::~TimeManager() = default;

void TimeManager::Init() {
    m_slomo->Init();
    m_lastTime = Now();
    // Set here because the update below refreshes the seconds only if the second has just changed.
    m_gameStartTimeSecs = m_secondsSinceEpoch = WholeSecondsSinceEpoch(m_lastTime);
    UpdateTime();
    m_defaultUpdateScheduler = CreateUpdateScheduler(true);
    m_isInitialised = true;
}

void TimeManager::UpdateTime() {
    const DateTime now = Now();
    if (now.Second() != m_lastTime.Second()) {
        // Updated before the event, so listeners read the new second. A gap of 5 seconds still
        // raises it once.
        m_secondsSinceEpoch = WholeSecondsSinceEpoch(now);
        OnSecondSynced();
    }
    // By index, because an action may create a scheduler.
    for (size_t i = 0; i < m_updateSchedulers.size(); ++i) m_updateSchedulers[i]->Update(now);
    m_millisSinceEpoch = (now - EPOCH).ticks / TimeSpan::TICKS_PER_MILLISECOND;
    m_lastTime = now;
    // Comes after the time fields are stored, so callbacks see the current update's values.
    FireTriggersBefore(now);
    m_slomo->UpdateTimeScale();
}

void TimeManager::FireTriggersBefore(DateTime now) {
    const auto isDue = [now](const DateTimeTrigger& trigger) { return trigger.m_dateTime < now; };
    // Counted first, so that a callback that registers another overdue trigger cannot keep this going for ever.
    for (auto left = std::ranges::count_if(m_dateTimeTriggers, isDue); left > 0; --left) {
        // Checked again each round, as an earlier callback may have unregistered the rest.
        if (m_dateTimeTriggers.empty() || !isDue(m_dateTimeTriggers.front())) return;
        const Action<> callback = std::move(m_dateTimeTriggers.front().m_callback);
        // The entry is gone before its callback runs, which leaves the callback free to change the
        // list.
        m_dateTimeTriggers.erase(m_dateTimeTriggers.begin());
        callback();
    }
}

void TimeManager::SyncServerTime(DateTime serverTime) {
    const TimeSpan offset = serverTime - WallClock::UtcNow();
    // The limit holds in both directions, and a rejected time leaves the previous offset in place.
    if (std::abs(offset.TotalDays()) <= MAX_SERVER_OFFSET_DAYS) m_networkTimeOffset = offset;
}

void TimeManager::RegisterOnSecondDistributed(Action<> action) {
    // Before Init there is no default scheduler, and the action is not kept.
    if (m_defaultUpdateScheduler) m_defaultUpdateScheduler->RegisterOnSecondDistributed(std::move(action));
}

void TimeManager::UnregisterOnSecondDistributed(const Action<>& action) {
    if (m_defaultUpdateScheduler) m_defaultUpdateScheduler->UnregisterOnSecondDistributed(action);
}

void TimeManager::UnregisterAll(const Action<>& action) {
    OnSecondSynced -= action;
    for (const auto& scheduler : m_updateSchedulers) scheduler->UnregisterOnSecondDistributed(action);
}

Ref<TimeManager::UpdateScheduler> TimeManager::CreateUpdateScheduler(bool startActive) {
    const auto& scheduler = m_updateSchedulers.emplace_back(std::make_unique<UpdateScheduler>());
    scheduler->m_isActive = startActive;
    // The list holds pointers, so the scheduler stays at its address when the list grows.
    return scheduler.get();
}

void TimeManager::RegisterTriggerAtDate(DateTime dateTime, Action<> callback) {
    // Placed after any trigger of the same date, so equal dates fire in the order they were
    // registered.
    const auto place = std::ranges::upper_bound(m_dateTimeTriggers, dateTime, {}, &DateTimeTrigger::m_dateTime);
    m_dateTimeTriggers.insert(place, {std::move(callback), dateTime});
}

void TimeManager::UnregisterTriggerAtDate(const Action<>& callback) {
    // Removes every trigger with this callback, whatever its date.
    std::erase_if(m_dateTimeTriggers, [&](const DateTimeTrigger& trigger) { return trigger.m_callback == callback; });
}
