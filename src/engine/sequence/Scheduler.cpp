/*
 * Runs coroutine sequences that wait for time, frames or conditions. Each SequenceRun keeps a
 * stack of frames that Execute resumes, innermost first, while s_current tells an awaited object
 * which run it belongs to. A run executes as soon as it is started, up to its first wait; after
 * that, Tick and TickWaiting pick the runs whose turn it is and resume those that are due.
 * Stopping only ends the run's life, and Sweep frees it once it is not executing.
 */
#include "engine/sequence/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"

/// One started sequence, with those nested in it.
struct SequenceRun : Tracked {
    Sequence root;
    std::vector<Sequence::Frame> frames;  ///< The root first, the one that waits last.
    Segment segment = Segment::UPDATE;
    std::string tag;
    Ref<Component> component;

    SequenceWait wait;
    double wakeTime = 0;
    int waitFrame = 0;
    uint64_t waitTick = 0;
    bool enteredNested = false, executing = false, paused = false;

    static SequenceHandle Start(Sequence sequence, Segment segment, std::string tag, Component* component);
    bool IsStopped() const { return !Life().IsAlive(); }
    void Stop() { EndLife(); }
    void BeginWait(const SequenceWait& next);
    bool CountsRealTime() const {
        return wait.kind == SequenceWait::Kind::REAL_SECONDS || segment == Segment::REAL_TIME;
    }
    double Clock() const { return CountsRealTime() ? Time::PreciseUnscaledNow() : Time::PreciseNow(); }
    bool DropOrphanedFrames();
    bool IsDue();
    void Execute();
    void LogFailure(std::exception_ptr exception);
};

namespace {

[[clang::no_destroy]] std::vector<std::unique_ptr<SequenceRun>> s_runs;
SequenceRun* s_current = nullptr;
uint64_t s_tick = 0;

template <class Test>
void StopWhere(Test test) {
    for (const auto& run : s_runs) {
        if (test(*run)) run->Stop();
    }
}

/// Frames are destroyed only here, never under a sequence that is executing. Their locals may start or stop others.
void Sweep() {
    // Destroyed on return, after the gaps in s_runs are closed, because a frame's locals may start
    // a sequence and so add to s_runs.
    std::vector<std::unique_ptr<SequenceRun>> ended;
    for (auto& run : s_runs) {
        if (run->IsStopped() && !run->executing) ended.push_back(std::move(run));
    }
    if (!ended.empty()) std::erase(s_runs, nullptr);
}

template <class Test>
void TickWhere(Test hasTurn) {
    ++s_tick;
    // The count is fixed up front, so runs started in this pass wait for the next one. The vector
    // may grow meanwhile, but the reference to a run holds, as each has its own allocation.
    for (size_t i = 0, count = s_runs.size(); i < count; ++i) {
        SequenceRun& run = *s_runs[i];
        if (run.component.IsSet() && !run.component) run.Stop();
        if (run.IsStopped() || run.paused || run.executing || run.waitTick == s_tick || !hasTurn(run)) continue;
        // Once an orphaned frame is dropped, its wait no longer counts, so the frame that awaited
        // it resumes without asking IsDue.
        if (run.DropOrphanedFrames() || run.IsDue()) run.Execute();
    }
    Sweep();
}

// Parameters are taken by value so that they live in the coroutine's frame; the caller has
// returned by the time it wakes.
Sequence CoCallDelayed(float seconds, Action<> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

SequenceHandle SequenceRun::Start(Sequence sequence, Segment segment, std::string tag, Component* component) {
    if (sequence.await_ready()) return {};
    SequenceRun& run = *s_runs.emplace_back(std::make_unique<SequenceRun>());
    run.frames.push_back(sequence.m_frame);
    run.root = std::move(sequence);
    run.segment = segment;
    run.tag = std::move(tag);
    run.component = component;

    SequenceHandle handle;
    handle.m_run = &run;
    handle.m_life = run.Life();
    run.Execute();
    return handle;
}

void SequenceRun::BeginWait(const SequenceWait& next) {
    // Set first, since Clock chooses its time by wait.kind. A wait of 2 seconds begun at 10 wakes
    // at 12.
    wait = next;
    wakeTime = Clock() + next.seconds;
    waitFrame = Time::FrameCount();
    waitTick = s_tick;
}

/// Gives up the frames from the outermost one whose object is gone; their parent's frame owns and frees them.
bool SequenceRun::DropOrphanedFrames() {
    // With frames A, B and C and B's object gone, B and C are dropped and A resumes as if B had
    // returned.
    const auto orphan = std::ranges::find_if(
        frames, [](Sequence::Frame frame) { return frame.promise().self.IsSet() && !frame.promise().self.IsAlive(); });
    if (orphan == frames.end()) return false;
    frames.erase(orphan, frames.end());
    return true;
}

bool SequenceRun::IsDue() {
    using Kind = SequenceWait::Kind;
    if (wait.kind == Kind::FIXED_STEP || wait.kind == Kind::END_OF_FRAME) return true;
    // A wait begun in this frame holds until a later one, except in the FIXED segment, where
    // several steps may share a frame.
    if (segment != Segment::FIXED && waitFrame == Time::FrameCount()) return false;
    // The margin absorbs rounding: with wakeTime at 12, a clock of 11.9999995 is already due.
    if (wait.kind != Kind::CONDITION) return wait.kind == Kind::FRAME || Clock() + 1e-6 >= wakeTime;
    try {
        return wait.condition();
    } catch (...) {
        LogFailure(std::current_exception());
        Stop();
        return false;
    }
}

void SequenceRun::Execute() {
    SequenceRun* outer = std::exchange(s_current, this);
    executing = true;
    while (true) {
        DropOrphanedFrames();
        if (frames.empty() || (component.IsSet() && !component)) Stop();
        if (IsStopped()) break;
        const Sequence::Frame frame = frames.back();
        frame.resume();
        // A finished frame is popped, and the next round resumes the one that awaited it. If a
        // nested sequence was entered instead, the next round resumes that one. Otherwise the
        // frame is waiting, and the loop ends until a later tick.
        if (frame.done()) {
            frames.pop_back();
            // A frame that awaited this one gets the exception from Sequence::await_resume; with
            // none left to resume, it is logged here.
            const bool nobodyWillCatch = frames.empty() || IsStopped();
            if (nobodyWillCatch && frame.promise().exception) LogFailure(frame.promise().exception);
        } else if (!std::exchange(enteredNested, false)) {
            break;
        }
    }
    executing = false;
    s_current = outer;
}

void SequenceRun::LogFailure(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        Log::CurrentException(component ? "a sequence of " + component->Owner()->Path() : "a sequence " + tag);
    }
}

void Sequence::await_suspend(std::coroutine_handle<>) const {
    // Only puts the nested frame on the stack. Execute resumes it after this suspension, so
    // nesting does not deepen the native stack.
    s_current->frames.push_back(m_frame);
    s_current->enteredNested = true;
}

void Sequence::await_resume() const {
    if (m_frame && m_frame.promise().exception) std::rethrow_exception(m_frame.promise().exception);
}

void SequenceWait::await_suspend(std::coroutine_handle<>) const { s_current->BeginWait(*this); }

SequenceWait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

void SequenceHandle::Stop() const {
    if (IsRunning()) m_run->Stop();
}

void SequenceHandle::SetPaused(bool paused) const {
    if (IsRunning()) m_run->paused = paused;
}

SequenceWait SequenceHandle::operator co_await() const {
    // Captures the life rather than m_run, since Sweep may free the run before the condition is
    // next tested.
    return Until([life = m_life] { return !life.IsAlive(); });
}

namespace Scheduler {

SequenceHandle Run(Sequence sequence, Segment segment, std::string tag) {
    return SequenceRun::Start(std::move(sequence), segment, std::move(tag), nullptr);
}

SequenceHandle RunOn(Component* component, Sequence sequence) {
    return SequenceRun::Start(std::move(sequence), Segment::UPDATE, "", component);
}

SequenceHandle CallDelayed(float seconds, Action<> action, Segment segment) {
    return Run(CoCallDelayed(seconds, std::move(action)), segment);
}

void StopAll() {
    StopWhere([](const SequenceRun& run) { return !run.component.IsSet(); });
}

void StopAllOn(const Component* component) {
    StopWhere([&](const SequenceRun& run) { return run.component.Life() == component->Life(); });
}

void Tick(Segment segment) {
    TickWhere([segment](const SequenceRun& run) {
        using Kind = SequenceWait::Kind;
        if (run.wait.kind == Kind::FIXED_STEP || run.wait.kind == Kind::END_OF_FRAME) return false;
        // REAL_TIME runs take their turn with UPDATE and differ from it in the clock they read.
        return segment == (run.segment == Segment::REAL_TIME ? Segment::UPDATE : run.segment);
    });
}

void TickWaiting(SequenceWait::Kind kind) {
    TickWhere([kind](const SequenceRun& run) { return run.wait.kind == kind; });
}

void Reset() {
    // Repeats because destroying frames may start new runs. Call it from outside any sequence:
    // Sweep keeps a run that is executing, so the loop could not end.
    while (!s_runs.empty()) {
        StopWhere([](const SequenceRun&) { return true; });
        Sweep();
    }
}

}  // namespace Scheduler
