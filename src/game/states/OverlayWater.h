#pragma once

/// What the overlay screens do to the water behind them: its own brushes stop painting while a screen is up, and the
/// ink and currents are wiped when it closes, so that the home comes back to calm water.
namespace OverlayWater {

void BrushesOff();
void Clear();

}  // namespace OverlayWater
