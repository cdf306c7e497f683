/*
 * Builds ready-made tweens out of `Tween::Custom`, which takes a function that reads the start
 * value, one that writes each step, the end value and the time. Values travel as a Vec4: a Vec3
 * leaves w at 0, and a single number is read back from x. Moves, scalings and Euler rotations go
 * through `Whole` or `OneAxis` with a `Property` that says which vector to read and write. Turns
 * about an axis and tints have builders of their own, because they add up steps or write to
 * several components.
 */
#include "engine/scene/Tinted.h"
#include "engine/tween/Tween.h"

namespace {

/// One of the transform's vectors, by its getter and setter.
struct Property {
    Vec3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vec3);
};

// The tweens' lambdas hold a reference to one of these, not a copy, so a `Property` handed to
// `Whole` or `OneAxis` must live as long as they do, as these constants do.
constexpr Property POSITION{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property LOCAL_POSITION{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property SCALE{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr Property ANGLES{&SceneObject::EulerAngles, &SceneObject::SetEulerAngles};
constexpr Property LOCAL_ANGLES{&SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles};

Tween Whole(TweenTarget target, const Property& property, Vec3 to, float time) {
    SceneObject* object = target.object;
    return Tween::Custom(
        target, [object, &property] { return Vec4((object->*property.get)(), 0); },
        [object, &property](Vec4 value) { (object->*property.set)(value); }, Vec4(to, 0), time);
}

Tween OneAxis(TweenTarget target, const Property& property, int axis, float to, float time) {
    SceneObject* object = target.object;
    // Reads the whole vector again at each step and replaces one part, so two tweens on different
    // axes can run together. With axis 1 and an object at (2, 3, 4), a step to 5 writes (2, 5, 4),
    // and a later change of x by other code is kept.
    const auto set = [object, &property, axis](Vec4 value) {
        Vec3 whole = (object->*property.get)();
        whole[axis] = value.x;
        (object->*property.set)(whole);
    };
    return Tween::Custom(
        target, [object, &property, axis] { return Vec4((object->*property.get)()[axis]); }, set, Vec4(to), time);
}

/// Turns by the change in angle at each step, so that it adds to whatever else turns the object.
Tween Turn(TweenTarget target, Vec3 axis, float degrees, float time, bool local) {
    // `done` is the angle applied so far, and `mutable` lets the lambda update it. Values of 0, 30
    // and 45 turn the object by 0, 30 and 15 degrees; a value that falls gives a negative step and
    // turns it back.
    auto set = [object = target.object.Get(), axis, local, done = 0.0f](Vec4 angle) mutable {
        const Quat step = Math::AngleAxis(angle.x - std::exchange(done, angle.x), axis);
        // The order of the product matters: a step on the right turns about the object's own axis,
        // one on the left about the axis of the space that `Rotation` is in.
        if (local) return object->SetLocalRotation(object->LocalRotation() * step);
        object->SetRotation(step * object->Rotation());
    };
    // The start is 0 whatever the object's rotation, since the tween runs over the angle added and
    // not over the pose.
    return Tween::Custom(target, [] { return Vec4(0); }, set, Vec4(degrees), time);
}

Color ToColor(Vec4 value) { return {value.x, value.y, value.z, value.w}; }

Tween Tinting(TweenTarget target, Vec4 to, float time, bool alphaOnly) {
    if (!target.object) return {};
    std::vector<Ref<Component>> parts = {target.component};
    // A component that can be tinted is tinted alone. Any other, or none, means the tinted
    // components that the object's search finds now; ones added later are not touched.
    if (!dynamic_cast<Tinted*>(target.component.Get())) parts = target.object->GetComponentsInChildren<Component>(true);
    std::erase_if(parts, [](const Ref<Component>& part) { return !dynamic_cast<Tinted*>(part.Get()); });

    // The first part gives the start for all, so parts of other colours take on its colour with
    // the first step. With no parts the start equals the end, and the tween has nothing to change.
    const auto get = [parts, to, alphaOnly] {
        const Tinted* first = parts.empty() ? nullptr : dynamic_cast<Tinted*>(parts.front().Get());
        return !first ? to : alphaOnly ? Vec4(first->Alpha()) : first->GetColor().ToVec4();
    };
    const auto set = [parts, alphaOnly](Vec4 value) {
        for (const Ref<Component>& part : parts) {
            auto* tinted = dynamic_cast<Tinted*>(part.Get());
            // Fading replaces the alpha alone, so each part keeps its own red, green and blue. The
            // cast gives null for a part that is null, which is then passed over.
            if (tinted) tinted->SetColor(alphaOnly ? tinted->GetColor().WithAlpha(value.x) : ToColor(value));
        }
    };
    return Tween::Custom(target, get, set, to, time);
}

}  // namespace

Tween Tween::Move(TweenTarget target, Vec3 to, float time) { return Whole(target, POSITION, to, time); }
Tween Tween::MoveLocal(TweenTarget target, Vec3 to, float time) { return Whole(target, LOCAL_POSITION, to, time); }
Tween Tween::Scale(TweenTarget target, Vec3 to, float time) { return Whole(target, SCALE, to, time); }
// 350 and -10 degrees are the same pose, so tweens towards Euler angles ask for the short way
// round. `RotateAround` does not: 720 degrees there makes two full turns.
Tween Tween::Rotate(TweenTarget target, Vec3 to, float time) { return Whole(target, ANGLES, to, time).ShortWayRound(); }

Tween Tween::RotateLocal(TweenTarget target, Vec3 to, float time) {
    return Whole(target, LOCAL_ANGLES, to, time).ShortWayRound();
}

Tween Tween::MoveAxis(TweenTarget target, int axis, float to, float time) {
    return OneAxis(target, POSITION, axis, to, time);
}

Tween Tween::MoveLocalAxis(TweenTarget target, int axis, float to, float time) {
    return OneAxis(target, LOCAL_POSITION, axis, to, time);
}

Tween Tween::ScaleAxis(TweenTarget target, int axis, float to, float time) {
    return OneAxis(target, SCALE, axis, to, time);
}

Tween Tween::RotateAxis(TweenTarget target, int axis, float to, float time) {
    return OneAxis(target, ANGLES, axis, to, time).ShortWayRound();
}

Tween Tween::RotateAround(TweenTarget target, Vec3 axis, float degrees, float time) {
    return Turn(target, axis, degrees, time, false);
}

Tween Tween::RotateAroundLocal(TweenTarget target, Vec3 axis, float degrees, float time) {
    return Turn(target, axis, degrees, time, true);
}

Tween Tween::Alpha(TweenTarget target, float to, float time) { return Tinting(target, Vec4(to), time, true); }
Tween Tween::Tint(TweenTarget target, Color to, float time) { return Tinting(target, to.ToVec4(), time, false); }

Tween Tween::Value(TweenTarget target, float from, float to, float time, Action<float> onUpdate) {
    // There is no setter here; the callback is attached as the update handler, while the Vec3 and
    // Color forms call theirs from the setter.
    return Custom(target, [from] { return Vec4(from); }, nullptr, Vec4(to), time).OnUpdate(std::move(onUpdate));
}

Tween Tween::Value(TweenTarget target, Vec3 from, Vec3 to, float time, Action<Vec3> onUpdate) {
    return Custom(target, [from] { return Vec4(from, 0); }, [onUpdate](Vec4 v) { onUpdate(v); }, Vec4(to, 0), time);
}

Tween Tween::Value(TweenTarget target, Color from, Color to, float time, Action<Color> onUpdate) {
    const auto set = [onUpdate](Vec4 value) { onUpdate(ToColor(value)); };
    return Custom(target, [from] { return from.ToVec4(); }, set, to.ToVec4(), time);
}

Tween Tween::DelayedCall(TweenTarget target, float delay, Action<> call) {
    // The values from 0 to 1 go nowhere: the tween serves as a clock whose duration is the delay.
    return Value(target, 0.0f, 1.0f, delay).OnComplete(std::move(call));
}
