#pragma once

#include "ui/transitions/UIStateTransition.h"

class Sprite;

struct UISpriteEntry : UITransitionEntry {
    void Describe(Fields& fields) override;

    Ref<Sprite> sprite;
};

/// Changes the sprite of its object's image when the entry's time is up.
class UISpriteTransition : public UIStateTransitionOf<UISpriteEntry> {
public:
    /// The running entry, or null.
    const UISpriteEntry* CurrentSpriteTransition() const { return CurrentEntry(); }

protected:
    void TransitionComplete() override;
};
