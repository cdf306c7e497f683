#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

/// A part of a minigame that the finger can hit while the game runs: the home taps it from its MINIGAME sub-state,
/// on the layer `Minigame`. The minigame that owns it listens on `OnTap`.
class MinigameTappable : public Component, public IAquariumTappable {
public:
    void Describe(Fields& fields) override;

    /// Runs the handler, when one is set and the part is switched on.
    virtual void Tap();

    Action<> OnTap;
};
