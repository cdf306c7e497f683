/*
 * Keeps all running tweens in one list, which Custom adds to and UpdateAll advances. A tween waits
 * out its delay, fixes its start value, then applies eased values leg by leg until its legs run
 * out, its target dies or it is cancelled. Ending only marks a state, and UpdateAll erases the
 * marked ones after its loop, because callbacks may start or cancel tweens while the list is being
 * walked.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

struct TweenState : Tracked {
    TweenTarget target = nullptr;
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    // Empty until FromValue or Start fills it.
    std::optional<Vec4> from;
    Vec4 to;
    // `elapsed` counts within the current leg, not over the whole tween.
    float duration = 0, delay = 0, elapsed = 0;

    EaseType ease = EaseType::LINEAR;
    std::optional<Curve> curve;
    float overshoot = 1, period = 0.3f;
    int legsLeft = 1;  ///< Negative without end.
    bool pingPong = false, returning = false;
    bool unscaled = false, paused = false, started = false, shortWayRound = false;
    Action<> onStart, onComplete;
    Action<float> onUpdate;

    void End() { EndLife(); }
    // A target that was given and has since gone ends the tween; one that was never given does not
    // count.
    bool IsLive() const {
        return Life().IsAlive() && (!target.isSet || target.object) && (!target.component.IsSet() || target.component);
    }
    // Compares objects only, so a component stands for its whole object. An owner without an
    // object matches nothing, not even tweens that belong to nothing.
    bool BelongsTo(const TweenTarget& owner) const {
        return owner.object && target.object.Life() == owner.object.Life();
    }
    void Start();
    void Apply(float progress);
    void Advance(float seconds);
};

namespace {

// Held by pointer so that a state stays in place when a callback adds tweens and the vector grows.
[[clang::no_destroy]] std::vector<std::unique_ptr<TweenState>> s_tweens;

template <class Change>
Tween Edit(const Tween& handle, TweenState* state, Change change) {
    if (state) change(*state);
    return handle;
}

}  // namespace

void TweenState::Start() {
    started = true;
    if (!from) from = get();
    // From 350 to 10 degrees, the goal becomes 370, so that plain interpolation turns by 20 and
    // not by -340.
    for (int axis = 0; shortWayRound && axis < 3; ++axis) {
        to[axis] = (*from)[axis] + Math::DeltaAngle((*from)[axis], to[axis]);
    }
    onStart();
}

void TweenState::Apply(float progress) {
    const bool endsAtStart = ease == EaseType::SHAKE || ease == EaseType::PUNCH;
    float eased = curve ? curve->Evaluate(progress) : Easing::Evaluate(ease, progress, overshoot, period);
    // Lands exactly on the end whatever the formula's rounding; shake and punch come back to the
    // start. A custom curve keeps its own last value.
    if (progress >= 1 && !curve) eased = endsAtStart ? 0 : 1;
    const Vec4 value = eased == 1 ? to : *from + (to - *from) * eased;
    if (set) set(value);
    // The setter may have ended the tween or its target.
    if (IsLive()) onUpdate(value.x);
}

void TweenState::Advance(float seconds) {
    // An instant tween still happens while time stands still.
    if (paused || (seconds <= 0 && (duration > 0 || delay > 0))) return;
    if (delay > 0) {
        delay -= seconds;
        if (delay > 0) return;
        // Time left over from the delay counts towards the first leg: a delay of 0.1 in a step of
        // 0.25 leaves 0.15.
        seconds = -std::exchange(delay, 0);
    }
    if (!started) Start();
    if (!IsLive()) return;

    elapsed += seconds;
    // The tolerance absorbs rounding in the summed steps. A duration of zero is over at once, so
    // it never reaches the division.
    const bool legIsOver = elapsed >= duration - 1e-6f;
    const float progress = legIsOver ? 1 : elapsed / duration;
    Apply(returning ? 1 - progress : progress);
    if (!legIsOver || !IsLive()) return;

    // The surplus starts the next leg: 1.2 seconds into a leg of 1 leaves 0.2. A call finishes at
    // most one leg, and the clamp keeps a long step from piling up more than one further leg.
    elapsed = Math::Clamp(elapsed - duration, 0.0f, duration);
    returning = pingPong && !returning;
    if (legsLeft < 0) return;
    --legsLeft;
    if (legsLeft > 0) return;
    // Ended before the call, so that the callback sees the tween as no longer running and cannot
    // complete it again through Cancel.
    End();
    onComplete();
}

Tween Tween::Custom(TweenTarget target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to, float time) {
    // The empty handle lets a chain of setters run on without effect.
    if (target.isSet && !target.object) return {};
    TweenState& state = *s_tweens.emplace_back(std::make_unique<TweenState>());
    state.target = target;
    state.get = std::move(get);
    state.set = std::move(set);
    state.to = to;
    state.duration = time > 0 ? time : 0;
    Tween tween;
    tween.m_state = &state;
    return tween;
}

Tween Tween::Ease(EaseType type) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.ease = type; });
}
Tween Tween::Ease(const Curve& curve) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.curve = curve; });
}
Tween Tween::Overshoot(float overshoot) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.overshoot = overshoot; });
}
Tween Tween::Period(float period) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.period = period; });
}
Tween Tween::Delay(float seconds) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.delay = seconds; });
}
Tween Tween::Unscaled(bool unscaled) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.unscaled = unscaled; });
}
Tween Tween::Loop(int count) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.legsLeft = count; });
}
Tween Tween::PingPong(int count) const {
    // Each round is two legs, so 3 becomes 6; a negative count stays negative and so endless.
    return Edit(Loop(count * 2), m_state, [](TweenState& s) { s.pingPong = true; });
}
Tween Tween::OnStart(Action<> call) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.onStart = call; });
}
Tween Tween::OnUpdate(Action<float> call) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.onUpdate = call; });
}
Tween Tween::OnComplete(Action<> call) const {
    return Edit(*this, m_state, [&](TweenState& s) { s.onComplete = call; });
}
Tween Tween::ShortWayRound() const {
    return Edit(*this, m_state, [](TweenState& s) { s.shortWayRound = true; });
}

Tween Tween::FromValue(Vec4 value) const {
    if (!IsRunning()) return *this;
    m_state->from = value;
    // Shown even while a delay is still running; Start then keeps this value and does not call
    // `get`.
    if (m_state->set) m_state->set(value);
    return *this;
}

bool Tween::IsRunning() const { return m_state && m_state->IsLive(); }

void Tween::Cancel(bool callOnComplete) const {
    if (!IsRunning()) return;
    TweenState& state = *m_state;
    state.End();
    if (callOnComplete) state.onComplete();
}

void Tween::SetPaused(bool paused) const {
    if (m_state) m_state->paused = paused;
}

SequenceWait Tween::operator co_await() const {
    // Cancelling the tween or losing its target ends the wait too, not only completion.
    return Until([tween = *this] { return !tween.IsRunning(); });
}

void Tween::CancelAll(TweenTarget target, bool callOnComplete) {
    // Goes by index up to the old count: onComplete may add tweens, which would invalidate
    // iterators, and those new ones are left running.
    for (size_t i = 0, count = s_tweens.size(); i < count; ++i) {
        TweenState& state = *s_tweens[i];
        if (!state.BelongsTo(target) || !state.IsLive()) continue;
        state.End();
        if (callOnComplete) state.onComplete();
    }
}

void Tween::PauseAll(TweenTarget target, bool paused) {
    for (const auto& state : s_tweens) {
        if (state->BelongsTo(target)) state->paused = paused;
    }
}

bool Tween::IsTweening(TweenTarget target) {
    return std::ranges::any_of(s_tweens,
                               [&](const auto& state) { return state->BelongsTo(target) && state->IsLive(); });
}

void Tween::CancelEverything() {
    // No onComplete is called, and the states stay in the list until the next UpdateAll.
    for (const auto& state : s_tweens) state->End();
}

void Tween::UpdateAll() {
    // Tweens started by a callback in this loop lie beyond `count` and first advance in the next
    // call.
    for (size_t i = 0, count = s_tweens.size(); i < count; ++i) {
        TweenState& state = *s_tweens[i];
        if (!state.IsLive()) continue;
        try {
            state.Advance(state.unscaled ? Time::UnscaledDelta() : Time::Delta());
        } catch (...) {
            Log::CurrentException(state.target.object ? "a tween of " + state.target.object->Path() : "a tween");
            // A tween that throws is dropped, so that it neither stops the others nor throws again
            // at the next update.
            state.End();
        }
    }
    std::erase_if(s_tweens, [](const auto& state) { return !state->IsLive(); });
}
