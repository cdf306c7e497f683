#pragma once

/// Over the view below the height `below` (world units), the longest stretch straight up one column of the player
/// fish's own ink at `level` of its ramp or more, in world units: a straight stroke that the fish left standing behind
/// it. The ramp's last fifth reads as near white whatever the fish's colours; its upper half as its brightest ink.
float LongestOwnInkColumn(float below, float level);
