/*
 * Edits sprite renderers in place: single colour channels go through one read-modify-write helper,
 * and a whole look can be copied from a template sprite.
 */
#include "foundation/extensions/ExtensionsSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsTransform.h"

namespace ExtensionsSprite {

namespace {

// The colour is read, changed and written back whole, so the other three channels keep their
// values. The member pointer picks the channel.
void SetChannel(Ref<SpriteRenderer> sprite, float Color::* channel, float value) {
    Color color = sprite->GetColor();
    color.*channel = value;
    sprite->SetColor(color);
}

}  // namespace

void SetAlpha(Ref<SpriteRenderer> sprite, float a) { SetChannel(sprite, &Color::a, a); }
void SetSpecialRamp(Ref<SpriteRenderer> sprite, float ramp) { SetChannel(sprite, &Color::r, ramp); }
void SetSpecialBrightness(Ref<SpriteRenderer> sprite, float brightness) { SetChannel(sprite, &Color::b, brightness); }

void ApplyTemplateSprite(Ref<SpriteRenderer> target, Ref<SpriteRenderer> source) {
    // Hiding leaves the target's other properties as they were.
    if (!source) return target->SetEnabled(false);
    ExtensionsTransform::CopyTransform(target->Owner(), source->Owner());
    target->SetFlipX(source->FlipX());
    target->SetFlipY(source->FlipY());
    target->SetSprite(source->Sprite());
    target->SetSortingLayerId(source->SortingLayerId());
    target->SetSortingOrder(source->SortingOrder());
    target->SetSharedMaterial(source->SharedMaterial());
    target->SetColor(source->GetColor());
    // Shows a target again that an earlier call without a source had hidden.
    target->SetEnabled(true);
}

}  // namespace ExtensionsSprite
