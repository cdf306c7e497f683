/*
 * Computes the hop and wobble shapes and plays the wobbles as tweens. `TweenWobble` runs a
 * progress from 0 to 1 through `OnUpdateWobble`, which applies `ScaleWobble`. An empty target
 * gives an empty tween.
 */
#include "foundation/animation/TweenExtensions.h"

namespace TweenExtensions {

float BounceOffset(float height, float prog) {
    if (prog < 0.2f) return Easing::Between(EaseType::OUT_EXPO, 0.0f, height, prog * 5.0f);
    // Maps the remaining four fifths onto 0 to 1: a `prog` of 0.6 gives 0.5.
    return Easing::Between(EaseType::OUT_BOUNCE, height, 0.0f, (prog - 0.2f) * 1.25f);
}

Vec2 ScaleWobble(Vec2 baseScale, float prog) {
    const float stretch = Math::Clamp(Easing::Between(EaseType::OUT_ELASTIC, 1.3f, 1.0f, prog), 0.7f, 1.5f);
    // Dividing one side and multiplying the other by the same stretch keeps their product.
    return {baseScale.x / stretch, baseScale.y * stretch};
}

Tween ScaleWobbleSimple(TweenTarget target, float overshoot) {
    if (!target.object) return {};
    const Vec3 scale = target.object->LocalScale();
    return Tween::Scale(target, scale, 0.5f).From(scale * 1.2f).Ease(EaseType::OUT_ELASTIC).Overshoot(overshoot);
}

Tween TweenWobble(TweenTarget target, float duration) {
    const Ref<SceneObject> object = target.object;
    if (!object) return {};
    return Tween::Value(target, 0.0f, 1.0f, duration,
                        {object.Get(), [object](float prog) { OnUpdateWobble(prog, object); }});
}

void OnUpdateWobble(float prog, Ref<SceneObject> transform) {
    // The object may go while the tween still holds its `Ref`.
    if (!transform) return;
    // Ends on exactly 1, whatever the ease gives there.
    const Vec2 scale = prog >= 1.0f ? Vec2(1.0f) : ScaleWobble(Vec2(1.0f), prog);
    transform->SetLocalScale(Vec3(scale, transform->LocalScale().z));
}

}  // namespace TweenExtensions
