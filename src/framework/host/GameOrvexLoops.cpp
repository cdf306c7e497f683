/*
 * Drives the running game from scheduled coroutines: one each frame, one in the late segment, one
 * in the fixed segment and one about each second. StartUpdateLoops runs a starter that waits a
 * frame, sets up the watchdog and then starts the loops. Their steps go through RunGuarded, and
 * the frame step feeds the watchdog. StopUpdateLoops ends the loops and drops the watchdog.
 */
#include "engine/core/Tasks.h"
#include "engine/sequence/Scheduler.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "platform/Platform.h"
#include "platform/device/Watchdog.h"

namespace {

constexpr std::chrono::seconds NOT_RESPONDING_AFTER{5};

}  // namespace

void GameOrvex::StartUpdateLoops() {
    if (!m_startLoopsHandle.IsRunning()) m_startLoopsHandle = Scheduler::Run(CoStartUpdateLoops());
}

void GameOrvex::StopUpdateLoops() {
    // The starter's own handle is in the list, so a stop during its one-frame wait keeps the loops
    // from starting at all.
    for (const SequenceHandle& handle :
         {m_startLoopsHandle, m_updateLoopHandle, m_lateUpdateLoopHandle, m_onSecondHandle, m_fixedUpdateHandle}) {
        handle.Stop();
    }
    // With the update loop stopped, nothing would feed the watchdog. Dropping it also lets
    // StartWatchdog make a new one later.
    m_anrNotifier.reset();
}

Sequence GameOrvex::CoStartUpdateLoops() {
    co_await NextFrame();
    StartWatchdog();
    // A loop that still runs is kept, since a second one would run the same step twice in a frame.
    if (!m_updateLoopHandle.IsRunning()) m_updateLoopHandle = Scheduler::Run(CoUpdateLoop());
    // The first update has run by now, and may have ended the game.
    if (IsQuitting()) co_return StopUpdateLoops();

    if (!m_lateUpdateLoopHandle.IsRunning()) m_lateUpdateLoopHandle = Scheduler::Run(CoLateUpdateLoop(), Segment::LATE);
    if (!m_onSecondHandle.IsRunning()) m_onSecondHandle = Scheduler::Run(CoUpdateOnSecondLoop());
    if (!m_fixedUpdateHandle.IsRunning()) m_fixedUpdateHandle = Scheduler::Run(CoFixedUpdateLoop(), Segment::FIXED);
}

void GameOrvex::StartWatchdog() {
    // A test's frames take as long as they take.
    if (m_anrNotifier || !m_anrCallback || Platform::IsIsolated()) return;
    m_anrNotifier = std::make_unique<Watchdog>(NOT_RESPONDING_AFTER, [] {
        // On the main thread, by which time the host may have gone.
        Tasks::Post([] {
            const GameOrvex* host = InstanceOrvex();
            if (host && host->m_anrCallback)
                host->m_anrCallback->onANRTriggered("The main thread stopped responding", "");
        });
    });
    m_anrCallback->onANRStarted();
}

Sequence GameOrvex::CoUpdateLoop() {
    while (true) {
        RunGuarded(&GameOrvex::InternalUpdate);
        co_await NextFrame();
    }
}

Sequence GameOrvex::CoUpdateOnSecondLoop() {
    while (true) {
        RunGuarded(&GameOrvex::InternalUpdateOnSecond);
        // The second is counted from the end of the step, and the first step does not wait.
        co_await Seconds(1);
    }
}

// These two wait first, because they are started outside their segments.

Sequence GameOrvex::CoLateUpdateLoop() {
    while (true) {
        co_await NextFrame();
        RunGuarded(&GameOrvex::OnGameLateUpdate);
    }
}

Sequence GameOrvex::CoFixedUpdateLoop() {
    while (true) {
        co_await NextFrame();
        RunGuarded(&GameOrvex::OnGameUpdateFixed);
    }
}

// The catch sits inside the loop's pass, because an exception that left the step would end the
// coroutine for good. The rest of a failed step is skipped: if UpdateTime throws, the features and
// the game miss that frame.
void GameOrvex::RunGuarded(void (GameOrvex::*step)()) {
    try {
        (this->*step)();
    } catch (...) {
        Log::CurrentException("the game's update");
    }
}

void GameOrvex::InternalUpdate() {
    // Fed first, so that an update that throws further down does not look like a hang.
    if (m_anrNotifier) m_anrNotifier->Feed();
    m_timeMan->UpdateTime();
    m_featureManager->Update();
    OnGameUpdate();
}

void GameOrvex::InternalUpdateOnSecond() {
    CheckOnlineStatus();
    OnGameUpdateOnSecond();
}

void GameOrvex::OnGameUpdate() {
    if (m_centralClient) m_centralClient->Update();
}

void GameOrvex::OnGameLateUpdate() { Broadcast(GameFeatureEventTypes::OnEndOfFrame); }

void GameOrvex::CheckOnlineStatus() {
    const bool online = Platform::Device().IsOnline();
    // The exchange stores the new state and returns the old one. Going from true to false sends
    // one event with false; a second later false equals false, and nothing is sent.
    if (std::exchange(m_isOnlineCached, online) == online) return;
    m_featureManager->BroadcastGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged, this, online);
}
