/*
 * Tweens rectangles and canvas groups. Moves and sizes go through the `RectTransform` itself,
 * which works in anchored coordinates, while depth, rotation, colour and alpha go through the
 * general `Tween` calls. The overloads that call a method on the rectangle return an empty tween
 * when the `Ref` is empty.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "foundation/animation/TweenExtensions.h"

namespace TweenExtensions {

Tween TweenMove(Ref<RectTransform> rect, Vec3 to, float time) {
    return rect ? rect->TweenAnchoredPosition(Vec2(to), time) : Tween();
}
Tween TweenMoveX(Ref<RectTransform> rect, float to, float time) {
    return rect ? rect->TweenAnchoredX(to, time) : Tween();
}
Tween TweenMoveY(Ref<RectTransform> rect, float to, float time) {
    return rect ? rect->TweenAnchoredY(to, time) : Tween();
}
Tween TweenMoveZ(Ref<RectTransform> rect, float to, float time) { return Tween::MoveLocalZ(rect, to, time); }
Tween TweenRotate(Ref<RectTransform> rect, float degrees, float time) { return Tween::RotateZ(rect, degrees, time); }
Tween TweenSize(Ref<RectTransform> rect, Vec3 to, float time) {
    return rect ? rect->TweenSizeDelta(Vec2(to), time) : Tween();
}

Tween TweenColor(Ref<RectTransform> rect, Color end, float time) {
    // Passes the owning object, not the rectangle, since only an object makes the tint reach the
    // graphics on and below it.
    return Tween::Tint(rect ? rect->Owner() : nullptr, end, time);
}
Tween TweenAlpha(Ref<RectTransform> rect, float end, float time) {
    return Tween::Alpha(rect ? rect->Owner() : nullptr, end, time);
}

Tween TweenAlphaCanvas(Ref<CanvasGroup> group, float end, float time) {
    // `Custom` works in `Vec4`: the alpha is spread over all four parts, and only x is read back.
    return Tween::Custom(
        group, [group] { return Vec4(group->Alpha()); }, [group](Vec4 alpha) { group->SetAlpha(alpha.x); }, Vec4(end),
        time);
}

}  // namespace TweenExtensions
