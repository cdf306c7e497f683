/*
 * Swaps the image's sprite in one step as the entry ends, since a sprite cannot be blended, after
 * the base class has reported completion.
 */
#include "ui/transitions/UISpriteTransition.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(UISpriteTransition);

void UISpriteEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("sprite", sprite);
}

void UISpriteTransition::TransitionComplete() {
    UIStateTransition::TransitionComplete();
    GetComponent<Image>()->SetSprite(Current().sprite);
}
