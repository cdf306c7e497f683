#pragma once

#include "ui/transitions/UIColorTransition.h"

/// An image colour transition whose end colour becomes the resting colour of the game button beside it.
class UIButtonColorTransition : public UIImageColorTransition {
protected:
    void TransitionComplete() override;
};
