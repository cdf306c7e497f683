#pragma once

#include <span>

/// Rows of ripples in one set of a water's ink, as a player sees them at the bottom of the screen: how many times, on
/// average, a column of the lowest quarter of the ink grid dips within a few cells from ink to well under it and back.
/// Rows show as such dips stacked up the column a few cells apart, whether they fall to bare water or only to a
/// fainter stripe of the same ink: a zone's ramp lights faint ink strongly, so a stripe at half the strength of the
/// ink round it shows as a dark line. Curls and rising streams seldom dip so (about one a column at most).
///
/// The ink is three amounts a cell, rows of `width` cells from the bottom one up, as the water's ink buffer holds it.
float InkRows(std::span<const float> ink, int width, int height, int set);
