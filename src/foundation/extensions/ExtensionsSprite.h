#pragma once

#include "engine/core/Ref.h"

class SpriteRenderer;

/// Single channels of a sprite's colour. The "special" material reads them as effect parameters: a ramp in red and a
/// brightness in blue.
namespace ExtensionsSprite {

void SetAlpha(Ref<SpriteRenderer> sprite, float a);
inline void SetSpecialAlpha(Ref<SpriteRenderer> sprite, float a) { SetAlpha(sprite, a); }
void SetSpecialRamp(Ref<SpriteRenderer> sprite, float ramp);
void SetSpecialBrightness(Ref<SpriteRenderer> sprite, float brightness);

/// Makes the target look and lie like the source; without a source, hides it.
void ApplyTemplateSprite(Ref<SpriteRenderer> target, Ref<SpriteRenderer> source);

}  // namespace ExtensionsSprite
