#pragma once

#include <array>
#include <vector>

#include "engine/render/Bitmap.h"

/// How lit and how colourful a picture is, as the art team measures its pictures against the design's mock-up: the
/// picture is shrunk to 135 by 240 (the share of a phone's screen that a glance takes in), then
/// - lit is the share of pixels whose luminance (0.2126 red, 0.7152 green, 0.0722 blue, of 255) is over 40;
/// - colourfulness is the spread of red-green and of yellow-blue, plus 0.3 of their mean: about 30 is dull, 60 lively
///   and 85 vivid.
struct LookFigures {
    double lit = 0;
    double colourfulness = 0;

    static LookFigures Of(const Bitmap& picture);
    /// The picture shrunk to 135 by 240, each small pixel the mean red, green and blue of the box it covers; empty for
    /// a smaller picture.
    static std::vector<std::array<double, 3>> Shrunk(const Bitmap& picture);
    /// The luminance of a colour, 0 to 255 as above.
    static double Luminance(double red, double green, double blue) {
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
    }
};

/// How the light lies in a band of the water, across the picture from `top` to `bottom` (fractions of its height from
/// its top), shrunk as for `LookFigures`: dark is the share of its pixels that are not lit, the dark water between the
/// curls, about 0.4 in the mock-up's home and next to nothing in a flat wash. smooth is the share of the band that lies
/// in smooth lit fields: squares six pixels across, lit all over, whose luminance changes on average by under 4 of 255
/// from one pixel to the next. The mock-up's home, all fine curls and filaments, has about 0.23; water that has filled
/// with one soft cloud of ink, 0.4 and more.
struct WaterLight {
    double dark = 0;
    double smooth = 0;

    static WaterLight Of(const Bitmap& picture, double top, double bottom);
};

/// Straight lines across the water, which no eddy draws. For each row, the share of the picture's columns that have,
/// within two rows of it, the row where their light stands out most from the rows `GAP` pixels above and below: for
/// `bright`, brighter than both by over `STEP` of 255, a thin streak; for `edge`, stepping by over `STEP` from the row
/// above to the row below, all one way, the edge of a band. A curl's bent edge counts in a row only over the few
/// columns where it crosses it, a straight line over all of them. Each figure is the most of any row, and its row is
/// where that lies.
struct RowStreaks {
    static constexpr int GAP = 4;
    static constexpr double STEP = 16;
    double bright = 0;
    int brightRow = -1;
    double edge = 0;
    int edgeRow = -1;

    static RowStreaks Of(const Bitmap& picture);
};

/// What the design's mock-up measures: its run and its home.
namespace MockUp {
constexpr LookFigures RUN{0.486, 84.6};
constexpr LookFigures HOME{0.617, 77.5};
}  // namespace MockUp
