#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Tracked.h"

struct SequenceRun;

/// A routine that runs over several frames. It does nothing until it is given to `Component::StartSequence` or
/// `Scheduler::Run`, or awaited by another; then it runs at once up to its first wait.
///
///     co_await NextFrame();  co_await Seconds(0.5f);  co_await Until([&] { return done; });
///     co_await CoOther();    // nested: stops with this one, and its exceptions arrive here
///     co_await handle;       // waits for a sequence that runs on its own
///
/// Parameters go by value, and a sequence is never a capturing lambda. A sequence that is a method of anything
/// `Tracked` is never resumed once that is gone; whoever awaited it goes on as if it had ended.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        promise_type() = default;
        template <class... Args>
        explicit promise_type(const Tracked& owner, Args&...) : self(owner.Life()) {}

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        LifeId self;
        std::exception_ptr exception;
    };
    using Frame = std::coroutine_handle<promise_type>;

    /// One that has nothing to do.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Sequence& operator=(Sequence other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Sequence() {
        if (m_frame) m_frame.destroy();
    }

    bool await_ready() const { return !m_frame || m_frame.done(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const;

private:
    friend struct SequenceRun;
    explicit Sequence(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

/// Something a sequence waits for. Made by the functions below; a timed one can be kept and awaited again.
struct [[nodiscard]] SequenceWait {
    enum class Kind { FRAME, FIXED_STEP, END_OF_FRAME, SECONDS, REAL_SECONDS, CONDITION };

    Kind kind = Kind::FRAME;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::CONDITION && condition(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const {}
};

/// The next turn of the sequence's segment: the next frame, or on the fixed segment the next step.
inline SequenceWait NextFrame() { return {}; }
/// Just after the next physics step.
inline SequenceWait NextFixedStep() { return {SequenceWait::Kind::FIXED_STEP}; }
/// After this frame has been drawn.
inline SequenceWait EndOfFrame() { return {SequenceWait::Kind::END_OF_FRAME}; }
/// Scaled seconds, except on the real-time segment. Always at least one frame.
inline SequenceWait Seconds(float seconds) { return {SequenceWait::Kind::SECONDS, seconds}; }
inline SequenceWait RealSeconds(float seconds) { return {SequenceWait::Kind::REAL_SECONDS, seconds}; }
/// Tested at once, and then every frame.
inline SequenceWait Until(std::function<bool()> condition) {
    return {SequenceWait::Kind::CONDITION, 0, std::move(condition)};
}
SequenceWait While(std::function<bool()> condition);

/// Refers to a running sequence. An empty or stale one does nothing.
class SequenceHandle {
public:
    SequenceHandle() = default;

    bool IsRunning() const { return m_life.IsAlive(); }
    /// Whether it ever referred to a sequence, running or not.
    bool IsSet() const { return m_life.IsSet(); }
    /// Safe from inside the sequence itself, which then ends at its next wait.
    void Stop() const;
    void SetPaused(bool paused) const;

    SequenceWait operator co_await() const;
    bool operator==(const SequenceHandle&) const = default;

private:
    friend struct SequenceRun;

    SequenceRun* m_run = nullptr;
    LifeId m_life;
};
