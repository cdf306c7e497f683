#pragma once

#include "engine/core/Ref.h"

class SceneObject;

/// The squash that the minigames give their pieces: pressed flat, then sprung back with an elastic overshoot.
namespace MinigameAnimations {

/// All axes at 1 − amount, back to 1 over 0.6 s.
void Bounce(Ref<SceneObject> object, float amount);
/// Only the x scale (or only the y) at 1 − amount, back to 1 over 0.6 s.
void Bounce1D(Ref<SceneObject> object, float amount, bool xAxis);

}  // namespace MinigameAnimations
