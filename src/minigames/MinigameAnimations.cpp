/*
 * Sets an object's scale at once and then tweens it back with an elastic ease.
 */
#include "minigames/MinigameAnimations.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace MinigameAnimations {

namespace {
constexpr float BOUNCE_TIME = 0.6f;
constexpr float BOUNCE_OVERSHOOT = 3;
}  // namespace

void Bounce(Ref<SceneObject> object, float amount) {
    if (!object) return;
    object->SetLocalScale(1 - amount);
    Tween::Scale(object, Vec3(1), BOUNCE_TIME).Ease(EaseType::OUT_ELASTIC).Overshoot(BOUNCE_OVERSHOOT);
}

// With an amount of 0.3 the chosen axis starts at 0.7 and the others keep their scale, but the
// tween brings all three to 1, so pieces should rest at scale 1.
void Bounce1D(Ref<SceneObject> object, float amount, bool xAxis) {
    if (!object) return;
    Vec3 scale = object->LocalScale();
    (xAxis ? scale.x : scale.y) = 1 - amount;
    object->SetLocalScale(scale);
    Tween::Scale(object, Vec3(1), BOUNCE_TIME).Ease(EaseType::OUT_ELASTIC).Overshoot(BOUNCE_OVERSHOOT);
}

}  // namespace MinigameAnimations
