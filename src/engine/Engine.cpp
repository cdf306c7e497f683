/*
 * Runs one frame of the game in a fixed order and keeps the state that outlives a frame: the
 * registered hooks, the focus, the quit request and the reason for stopping. Frame alternates
 * between the scene's own passes and the hooks of each phase. Quitting is only a flag that the
 * host reads between frames; Shutdown then takes everything down and resets that state, though the
 * hooks stay registered.
 */
#include "engine/Engine.h"

#include <atomic>

#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Tasks.h"
#include "engine/scene/SceneState.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"

namespace {

bool s_focused = true;
// Atomic, so a quit can be requested from another thread. The reason below has no such guard.
std::atomic<bool> s_quitRequested = false;
[[clang::no_destroy]] std::string s_stopReason;

// A local static, so the list exists even when a FrameHook in another file is constructed before
// this file's globals.
std::vector<std::pair<FramePhase, void (*)()>>& Hooks() {
    static std::vector<std::pair<FramePhase, void (*)()>> hooks;
    return hooks;
}

// Each hook has its own try, so one that throws is logged and the rest of the phase still runs. A
// hook must not register another while this loop walks the list.
void RunPhase(FramePhase phase) {
    for (const auto& [hookPhase, run] : Hooks()) {
        try {
            if (hookPhase == phase) run();
        } catch (...) {
            Log::CurrentException("the frame's " + EnumName(phase) + " phase");
        }
    }
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)()) { Hooks().emplace_back(phase, run); }

namespace Engine {

void Frame(double realSeconds, bool draw) {
    SceneState& scene = SceneState::Get();
    Time::BeginFrame(realSeconds);
    WallClock::Advance({std::llround(realSeconds * TimeSpan::TICKS_PER_SECOND)});
    RunPhase(FramePhase::INPUT);
    Tasks::DrainMainQueue();
    scene.RunStarts();

    while (Time::NextFixedStep()) {
        scene.RunFixedUpdates();
        Scheduler::Tick(Segment::FIXED);
        RunPhase(FramePhase::PHYSICS);
        Scheduler::TickWaiting(SequenceWait::Kind::FIXED_STEP);
    }

    RunPhase(FramePhase::POINTER_EVENTS);
    scene.RunUpdates();
    Scheduler::Tick(Segment::UPDATE);
    Tween::UpdateAll();
    scene.RunLateUpdates();
    Scheduler::Tick(Segment::LATE);
    // Runs starts a second time, so that components created during the updates have started before
    // layout and drawing.
    scene.RunStarts();
    scene.DestroyDue();

    RunPhase(FramePhase::EFFECTS);
    RunPhase(FramePhase::LAYOUT);
    RunPhase(FramePhase::AUDIO);
    if (draw) RunPhase(FramePhase::DRAW);

    Scheduler::TickWaiting(SequenceWait::Kind::END_OF_FRAME);
    RunPhase(FramePhase::END);
    scene.ChangeScene();
    scene.ReleaseDead();
}

void SetFocus(bool focused) {
    // The exchange yields the old value, so repeating the current state tells nobody.
    if (std::exchange(s_focused, focused) == focused) return;
    SceneState::Get().TellFocus(focused);
    FocusChanged()(focused);
}

bool HasFocus() { return s_focused; }

Event<bool>& FocusChanged() {
    static Event<bool> event;
    return event;
}

void RequestQuit() { s_quitRequested = true; }
bool QuitRequested() { return s_quitRequested; }

void Stop(std::string reason) {
    // The first reason wins: after Stop("a") and Stop("b") it is still "a".
    if (s_stopReason.empty()) s_stopReason = std::move(reason);
    s_quitRequested = true;
}

const std::string& StopReason() { return s_stopReason; }

void Shutdown() {
    SceneState& scene = SceneState::Get();
    scene.TellQuit();
    scene.DestroyRoots(true);
    Scheduler::Reset();
    Tween::CancelEverything();
    Tween::UpdateAll();
    scene.ReleaseDead();
    Tasks::Shutdown();
    Resources::UnmountAll();
    // Repeated for whatever died while the tasks finished and the content was unmounted.
    scene.ReleaseDead();
    ResetHook::RunAll(ResetScope::SHUTDOWN);
    scene.Reset();
    Time::Reset();
    // Without these resets, the next Application in the same process would find the quit flag set
    // and leave its loop at once.
    s_focused = true;
    s_quitRequested = false;
    s_stopReason.clear();
}

}  // namespace Engine
