/*
 * Gives the overlay states shared control of the water's brushes, ink and currents; each function
 * does nothing when there is no fluid.
 */
#include "game/states/OverlayWater.h"

#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "world/fluid/Fluid.h"

namespace OverlayWater {

void BrushesOff() {
    if (const Ref<Fluid> water = Game::Fluid()) {
        water->EnableTopBrush(false);
        water->EnableBottomBrush(false);
    }
}

void Clear() {
    if (const Ref<Fluid> water = Game::Fluid()) {
        water->ClearInk();
        water->ClearVelocity();
    }
}

void Leave() {
    const Ref<GameStateMachine> states = Game::State();
    // With no state machine to ask, the water is wiped as well.
    if (!states || !states->IsOverlayOverHome()) Clear();
}

}  // namespace OverlayWater
