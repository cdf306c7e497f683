/*
 * When the transition ends, passes its final colour to `SetColor`, so that later presses return to
 * it.
 */
#include "ui/buttons/UIButtonColorTransition.h"

#include "ui/buttons/UIButtonPelluna.h"

REGISTER_TYPE(UIButtonColorTransition);

void UIButtonColorTransition::TransitionComplete() {
    UIImageColorTransition::TransitionComplete();
    if (const auto button = GetComponent<UIButtonPelluna>()) button->SetColor(ShownColor());
}
