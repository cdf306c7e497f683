#pragma once

#include <span>

/// How much a picture's curls are drawn out up and down into curtains and drips: the mean change from one cell to the
/// next along its rows over the mean change from one cell to the next up its columns. Curls that turn every way
/// change about as much either way, near 1; ink hanging in straight upright streaks hardly changes up a streak but
/// does across it, well over 1; rows across the water, well under.
///
/// The cells are `channels` floats each, rows of `width` from the bottom one up, and `channel` is the one looked at.
/// Steps between cells that both lie under `faintest` are left out, so that bare water counts for neither.
float InkStreaks(std::span<const float> cells, int width, int height, int channels, int channel,
                 float faintest = 0.02f);

/// How much a picture's ink stands in tall pillars: how alike the ink is at cells `lag` apart up its columns, less how
/// alike it is at cells as far apart along its rows (each a correlation, -1 to 1). Curls scattered over the water, or
/// ink that fills it, are about as alike either way, near 0; broad upright columns with bare water between them, well
/// over 0, even where the ink inside them curls; bands across the water, under 0.
float InkPillars(std::span<const float> cells, int width, int height, int channels, int channel, int lag);
