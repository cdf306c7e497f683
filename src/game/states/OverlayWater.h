#pragma once

/// What the overlay screens do to the water behind them: its own brushes stop painting while a screen is up. Over the
/// home the water holds still until the screen closes (the game's frame leaves it be), so that the home comes back to
/// the water it left; over any other state the ink and currents are wiped when the screen closes.
namespace OverlayWater {

void BrushesOff();
void Clear();
/// For an overlay's exit: wipes the water unless the home waits beneath.
void Leave();

}  // namespace OverlayWater
