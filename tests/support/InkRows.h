#pragma once

#include <span>

/// Rows of ripples in one set of a water's ink, as a player sees them at the bottom of the screen: how many times, on
/// average, a column of the lowest quarter of the ink grid dips from ink to next to none and back within a few cells.
/// Curls and rising streams seldom do (under 0.3 a column); ink laid down in rows with bare water between them does it
/// every few cells, several times a column.
///
/// The ink is three amounts a cell, rows of `width` cells from the bottom one up, as the water's ink buffer holds it.
float InkRows(std::span<const float> ink, int width, int height, int set);
