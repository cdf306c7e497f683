#pragma once

#include "engine/tween/Tween.h"

class CanvasGroup;
class RectTransform;

/// One-line tweens, and the game's squash and bounce. Each takes an object or any component on it, and gives the tween
/// so that an ease, a delay or a callback can be chained on.
namespace TweenExtensions {

inline Tween TweenMove(TweenTarget target, Vec3 to, float time) { return Tween::Move(target, to, time); }
inline Tween TweenMoveX(TweenTarget target, float to, float time) { return Tween::MoveX(target, to, time); }
inline Tween TweenMoveY(TweenTarget target, float to, float time) { return Tween::MoveY(target, to, time); }
inline Tween TweenMoveZ(TweenTarget target, float to, float time) { return Tween::MoveZ(target, to, time); }
inline Tween TweenMoveLocal(TweenTarget target, Vec3 to, float time) { return Tween::MoveLocal(target, to, time); }
inline Tween TweenMoveLocalX(TweenTarget target, float to, float time) { return Tween::MoveLocalX(target, to, time); }
inline Tween TweenMoveLocalY(TweenTarget target, float to, float time) { return Tween::MoveLocalY(target, to, time); }
inline Tween TweenMoveLocalZ(TweenTarget target, float to, float time) { return Tween::MoveLocalZ(target, to, time); }
inline Tween TweenScale(TweenTarget target, Vec3 to, float time) { return Tween::Scale(target, to, time); }
inline Tween TweenScaleX(TweenTarget target, float to, float time) { return Tween::ScaleX(target, to, time); }
inline Tween TweenScaleY(TweenTarget target, float to, float time) { return Tween::ScaleY(target, to, time); }
inline Tween TweenScaleZ(TweenTarget target, float to, float time) { return Tween::ScaleZ(target, to, time); }
inline Tween TweenRotate(TweenTarget target, Vec3 to, float time) { return Tween::Rotate(target, to, time); }
inline Tween TweenRotateX(TweenTarget target, float to, float time) { return Tween::RotateX(target, to, time); }
inline Tween TweenRotateY(TweenTarget target, float to, float time) { return Tween::RotateY(target, to, time); }
inline Tween TweenRotateZ(TweenTarget target, float to, float time) { return Tween::RotateZ(target, to, time); }
inline Tween TweenRotateLocal(TweenTarget target, Vec3 to, float time) { return Tween::RotateLocal(target, to, time); }
inline Tween TweenRotateAround(TweenTarget target, Vec3 axis, float angle, float time) {
    return Tween::RotateAround(target, axis, angle, time);
}
inline Tween TweenRotateLocalAround(TweenTarget target, Vec3 axis, float angle, float time) {
    return Tween::RotateAroundLocal(target, axis, angle, time);
}

// A tinted component alone; or, given an object, all those on and below it.
inline Tween TweenColor(TweenTarget target, Color end, float time) { return Tween::Tint(target, end, time); }
inline Tween TweenColor(TweenTarget target, Color start, Color end, float time) {
    return TweenColor(target, end, time).From(start);
}
inline Tween TweenAlpha(TweenTarget target, float end, float time) { return Tween::Alpha(target, end, time); }
inline Tween TweenAlpha(TweenTarget target, float start, float end, float time) {
    return TweenAlpha(target, end, time).From(start);
}

// Given a `Ref` to a rectangle, a move is of its anchored position (only `TweenMoveZ` changes z), and a colour is
// that of the graphics on and below it.
Tween TweenMove(Ref<RectTransform> rect, Vec3 to, float time);
Tween TweenMoveX(Ref<RectTransform> rect, float to, float time);
Tween TweenMoveY(Ref<RectTransform> rect, float to, float time);
Tween TweenMoveZ(Ref<RectTransform> rect, float to, float time);
Tween TweenRotate(Ref<RectTransform> rect, float degrees, float time);
/// The size delta; z is ignored.
Tween TweenSize(Ref<RectTransform> rect, Vec3 to, float time);
Tween TweenColor(Ref<RectTransform> rect, Color end, float time);
Tween TweenAlpha(Ref<RectTransform> rect, float end, float time);
Tween TweenAlphaCanvas(Ref<CanvasGroup> group, float end, float time);

inline void TweenPause(TweenTarget target) { Tween::PauseAll(target, true); }
inline void TweenResume(TweenTarget target) { Tween::PauseAll(target, false); }
inline void TweenCancel(TweenTarget target, bool callOnComplete = false) { Tween::CancelAll(target, callOnComplete); }

/// The height of one hop: a quick rise in the first fifth, then a fall with bounces.
float BounceOffset(float height, float prog);
/// Tall and thin at first, then wobbling back to the base scale with about the same area throughout.
Vec2 ScaleWobble(Vec2 baseScale, float prog);
/// Pops to 1.2 times the present scale and springs back.
Tween ScaleWobbleSimple(TweenTarget target, float overshoot = 1.0f);
/// Plays `ScaleWobble` about a scale of 1.
Tween TweenWobble(TweenTarget target, float duration);
void OnUpdateWobble(float prog, Ref<SceneObject> transform);

}  // namespace TweenExtensions
