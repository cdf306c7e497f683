#pragma once

#include <functional>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "engine/tween/Easing.h"

struct TweenState;

/// What a tween belongs to: an object, or a component and so its object too. Made from a pointer or `Ref` to either.
struct TweenTarget {
    TweenTarget(std::nullptr_t) {}
    TweenTarget(SceneObject* target) : object(target), isSet(true) {}
    TweenTarget(Component* target) : object(target ? target->Owner() : nullptr), component(target), isSet(true) {}
    template <class T>
    TweenTarget(const Ref<T>& target) : TweenTarget(target.Get()) {}

    Ref<SceneObject> object;
    Ref<Component> component;
    bool isSet = false;  ///< False only for a literal nullptr: a tween that belongs to nothing.
};

/// Starts tweens, and is the handle to one; an empty or stale handle does nothing.
///
///     Tween::Scale(m_card, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Delay(0.1f).OnComplete({this, &Card::OnShown});
///
/// A tween reads its start value when its delay is over, runs in scaled time, goes on while its target is inactive and
/// dies with it. Tweens of different axes run side by side. A sequence can `co_await` one.
class Tween {
public:
    Tween() = default;

    static Tween Move(TweenTarget target, Vec3 to, float time);
    static Tween MoveX(TweenTarget target, float to, float time) { return MoveAxis(target, 0, to, time); }
    static Tween MoveY(TweenTarget target, float to, float time) { return MoveAxis(target, 1, to, time); }
    static Tween MoveZ(TweenTarget target, float to, float time) { return MoveAxis(target, 2, to, time); }
    static Tween MoveLocal(TweenTarget target, Vec3 to, float time);
    static Tween MoveLocalX(TweenTarget target, float to, float time) { return MoveLocalAxis(target, 0, to, time); }
    static Tween MoveLocalY(TweenTarget target, float to, float time) { return MoveLocalAxis(target, 1, to, time); }
    static Tween MoveLocalZ(TweenTarget target, float to, float time) { return MoveLocalAxis(target, 2, to, time); }
    static Tween Scale(TweenTarget target, Vec3 to, float time);
    static Tween ScaleX(TweenTarget target, float to, float time) { return ScaleAxis(target, 0, to, time); }
    static Tween ScaleY(TweenTarget target, float to, float time) { return ScaleAxis(target, 1, to, time); }
    static Tween ScaleZ(TweenTarget target, float to, float time) { return ScaleAxis(target, 2, to, time); }

    // To Euler angles in degrees, each the short way round.
    static Tween Rotate(TweenTarget target, Vec3 to, float time);
    static Tween RotateLocal(TweenTarget target, Vec3 to, float time);
    static Tween RotateX(TweenTarget target, float to, float time) { return RotateAxis(target, 0, to, time); }
    static Tween RotateY(TweenTarget target, float to, float time) { return RotateAxis(target, 1, to, time); }
    static Tween RotateZ(TweenTarget target, float to, float time) { return RotateAxis(target, 2, to, time); }
    // By any number of degrees, about a world axis or the object's own.
    static Tween RotateAround(TweenTarget target, Vec3 axis, float degrees, float time);
    static Tween RotateAroundLocal(TweenTarget target, Vec3 axis, float degrees, float time);

    // A `Tinted` component alone; or, given an object, every one on and below it, from the first one's value.
    static Tween Alpha(TweenTarget target, float to, float time);
    static Tween Tint(TweenTarget target, Color to, float time);

    static Tween Value(TweenTarget target, float from, float to, float time, Action<float> onUpdate = {});
    static Tween Value(TweenTarget target, Vec3 from, Vec3 to, float time, Action<Vec3> onUpdate);
    static Tween Value(TweenTarget target, Color from, Color to, float time, Action<Color> onUpdate);
    static Tween DelayedCall(TweenTarget target, float delay, Action<> call);
    /// For new kinds of tween. `get` and `set` are called only while the target lives.
    static Tween Custom(TweenTarget target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to,
                        float time);

    Tween Ease(EaseType type) const;
    Tween Ease(const Curve& curve) const;
    Tween Overshoot(float overshoot) const;
    Tween Period(float period) const;
    Tween Delay(float seconds) const;
    /// Starts from this value, which is also applied at once.
    Tween From(float value) const { return FromValue(Vec4(value)); }
    Tween From(Vec3 value) const { return FromValue(Vec4(value, 0)); }
    Tween From(Color value) const { return FromValue(value.ToVec4()); }
    Tween Unscaled(bool unscaled = true) const;
    /// Plays `count` times from the start; without end when that is negative.
    Tween Loop(int count = -1) const;
    /// Plays there and back, `count` times; without end when that is negative.
    Tween PingPong(int count = -1) const;
    Tween OnStart(Action<> call) const;
    /// Gets the value, or its first component, after it has been applied.
    Tween OnUpdate(Action<float> call) const;
    Tween OnComplete(Action<> call) const;

    bool IsRunning() const;
    /// Leaves the value where it is.
    void Cancel(bool callOnComplete = false) const;
    void SetPaused(bool paused) const;
    SequenceWait operator co_await() const;

    // All the tweens of an object and of its components.
    static void CancelAll(TweenTarget target, bool callOnComplete = false);
    static void PauseAll(TweenTarget target, bool paused = true);
    static bool IsTweening(TweenTarget target);

    static void CancelEverything();
    /// For the frame loop.
    static void UpdateAll();

private:
    static Tween MoveAxis(TweenTarget target, int axis, float to, float time);
    static Tween MoveLocalAxis(TweenTarget target, int axis, float to, float time);
    static Tween ScaleAxis(TweenTarget target, int axis, float to, float time);
    static Tween RotateAxis(TweenTarget target, int axis, float to, float time);
    Tween FromValue(Vec4 value) const;
    Tween ShortWayRound() const;

    Ref<TweenState> m_state;
};
