/*
 * Measures pictures by the luminance and colour of their pixels. The overall figures and those for
 * a band of water work on the same shrunk copy, so they do not depend on the picture's size beyond
 * a minimum. The search for straight lines reads the full picture instead, since shrinking would
 * blur a streak one or two pixels thin. A picture too small to measure leaves the figures at their
 * defaults.
 */
#include "support/LookFigures.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {
constexpr int W = 135, H = 240;
constexpr double LIT = 40;

// The spread is the standard deviation over all the values. There must be at least one, or the
// mean divides by zero; `Of` returns before this when the shrunk picture is empty.
std::pair<double, double> MeanAndSpread(const std::vector<double>& values) {
    double mean = 0;
    for (const double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double variance = 0;
    for (const double v : values) variance += (v - mean) * (v - mean);
    return {mean, std::sqrt(variance / static_cast<double>(values.size()))};
}
}  // namespace

std::vector<std::array<double, 3>> LookFigures::Shrunk(const Bitmap& picture) {
    std::vector<std::array<double, 3>> small;
    // At this size or above, every box below covers at least one pixel, so the division by `n` is
    // sound.
    if (picture.Width() < W || picture.Height() < H) return small;
    const std::span<const uint8_t> bytes = picture.Bytes();
    small.reserve(W * H);
    for (int y = 0; y < H; ++y) {
        const int y0 = y * picture.Height() / H, y1 = (y + 1) * picture.Height() / H;
        for (int x = 0; x < W; ++x) {
            // One box ends where the next begins, so each pixel counts once even when the sizes do
            // not divide: at a width of 200 the first three boxes cover columns 0, 1, and 2 to 3.
            const int x0 = x * picture.Width() / W, x1 = (x + 1) * picture.Width() / W;
            double r = 0, g = 0, b = 0;
            for (int py = y0; py < y1; ++py) {
                for (int px = x0; px < x1; ++px) {
                    // A pixel takes four bytes, of which the fourth is not read.
                    const size_t at = (static_cast<size_t>(py) * picture.Width() + px) * 4;
                    r += bytes[at], g += bytes[at + 1], b += bytes[at + 2];
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            small.push_back({r / n, g / n, b / n});
        }
    }
    return small;
}

LookFigures LookFigures::Of(const Bitmap& picture) {
    LookFigures figures;
    const std::vector<std::array<double, 3>> small = Shrunk(picture);
    if (small.empty()) return figures;
    std::vector<double> rg, yb;
    rg.reserve(small.size());
    yb.reserve(small.size());
    int lit = 0;
    for (const auto& [r, g, b] : small) {
        if (Luminance(r, g, b) > LIT) ++lit;
        // Both differences are 0 for any grey, so a picture without colour scores 0 however bright
        // it is.
        rg.push_back(r - g);
        yb.push_back(0.5 * (r + g) - b);
    }
    const auto [rgMean, rgSpread] = MeanAndSpread(rg);
    const auto [ybMean, ybSpread] = MeanAndSpread(yb);
    figures.lit = static_cast<double>(lit) / (W * H);
    // A picture of one pure red has no spread, only means of 255 and 127.5, and so scores 0.3 *
    // 285.1, about 85.5.
    figures.colourfulness = std::hypot(rgSpread, ybSpread) + 0.3 * std::hypot(rgMean, ybMean);
    return figures;
}

WaterLight WaterLight::Of(const Bitmap& picture, double top, double bottom) {
    WaterLight light;
    const std::vector<std::array<double, 3>> small = LookFigures::Shrunk(picture);
    // The band takes in `first` but not `last`: from 0.25 to 0.5 it is rows 60 to 119. Fractions
    // outside the picture are clamped, and an empty band gives zeros.
    const int first = std::clamp(static_cast<int>(top * H), 0, H),
              last = std::clamp(static_cast<int>(bottom * H), 0, H);
    if (small.empty() || last <= first) return light;
    int dark = 0;
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < W; ++x) {
            const auto& [r, g, b] = small[static_cast<size_t>(y) * W + x];
            if (LookFigures::Luminance(r, g, b) <= LIT) ++dark;
        }
    }
    light.dark = static_cast<double>(dark) / static_cast<double>((last - first) * W);
    constexpr int SQUARE = 6;
    constexpr double SMOOTH_STEP = 4;
    const auto luminance = [&small](int x, int y) {
        const auto& [r, g, b] = small[static_cast<size_t>(y) * W + x];
        return LookFigures::Luminance(r, g, b);
    };
    int squares = 0, smooth = 0;
    // Only whole squares count. Across the width 22 fit, leaving the last 3 columns out, and a
    // band under 6 rows high has none, so its `smooth` is 0.
    for (int top = first; top + SQUARE <= last; top += SQUARE) {
        for (int left = 0; left + SQUARE <= W; left += SQUARE) {
            ++squares;
            bool lit = true;
            double steps = 0;
            int count = 0;
            for (int y = top; y < top + SQUARE && lit; ++y) {
                for (int x = left; x < left + SQUARE; ++x) {
                    const double here = luminance(x, y);
                    // One dark pixel rules the whole square out; the break ends this row and `lit`
                    // ends the outer loop.
                    if (here <= LIT) {
                        lit = false;
                        break;
                    }
                    // Steps stay inside the square, 30 across and 30 down in a lit one. A ramp of
                    // 5 a pixel across and none down averages 150 / 60 = 2.5, which is smooth.
                    if (x + 1 < left + SQUARE) steps += std::abs(luminance(x + 1, y) - here), ++count;
                    if (y + 1 < top + SQUARE) steps += std::abs(luminance(x, y + 1) - here), ++count;
                }
            }
            if (lit && steps / count < SMOOTH_STEP) ++smooth;
        }
    }
    light.smooth = squares > 0 ? static_cast<double>(smooth) / squares : 0;
    return light;
}

RowStreaks RowStreaks::Of(const Bitmap& picture) {
    RowStreaks streaks;
    const int width = picture.Width(), height = picture.Height();
    // The marks below look one row further than `GAP` each way, so 11 rows is the least that
    // leaves a row to measure.
    if (width <= 0 || height <= 2 * GAP + 2) return streaks;
    std::vector<double> light(static_cast<size_t>(width) * height);
    const std::span<const uint8_t> bytes = picture.Bytes();
    for (size_t i = 0; i < light.size(); ++i) {
        light[i] = LookFigures::Luminance(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]);
    }
    const auto at = [&](int x, int y) { return light[static_cast<size_t>(y) * width + x]; };
    // How the light steps from the row GAP above to the row GAP below, and how far it stands out over both.
    const auto step = [&](int x, int y) { return at(x, y + GAP) - at(x, y - GAP); };
    const auto rise = [&](int x, int y) { return at(x, y) - std::max(at(x, y - GAP), at(x, y + GAP)); };
    // A column counts about the row where its step or its rise is the most of the three rows about it, as far as
    // `NEAR` rows from there: a curl's bent edge counts in a row only over the few columns where it crosses that row,
    // a straight line over all of them, though it wavers by a row or two.
    constexpr int NEAR = 2;
    std::vector<uint8_t> marks(static_cast<size_t>(width) * height, 0);
    for (int y = GAP + 1; y < height - GAP - 1; ++y) {
        for (int x = 0; x < width; ++x) {
            const double here = rise(x, y);
            const double stepHere = step(x, y);
            const double most = std::max(std::abs(step(x, y - 1)), std::abs(step(x, y + 1)));
            uint8_t mark = 0;
            if (here > STEP && here >= rise(x, y - 1) && here >= rise(x, y + 1)) mark |= 1;
            // Ties count. A hard edge gives the same step over eight rows, and asking for more
            // than both neighbours would mark none of them. Bit 2 is for light that grows
            // downwards, bit 4 for light that fades.
            if (std::abs(stepHere) > STEP && std::abs(stepHere) >= most) mark |= stepHere > 0 ? 2 : 4;
            marks[static_cast<size_t>(y) * width + x] = mark;
        }
    }
    for (int y = 0; y < height; ++y) {
        int bright = 0, down = 0, up = 0;
        for (int x = 0; x < width; ++x) {
            uint8_t near = 0;
            for (int row = std::max(y - NEAR, 0); row <= std::min(y + NEAR, height - 1); ++row) {
                // Merging the bits lets a column count once for each kind, however many of the
                // nearby rows are marked.
                near |= marks[static_cast<size_t>(row) * width + x];
            }
            bright += near & 1;
            down += (near >> 1) & 1;
            up += (near >> 2) & 1;
        }
        const double brightShare = static_cast<double>(bright) / width;
        // The two directions are not added up, as a band's edge steps one way all along: 70
        // columns of 100 one way and 20 the other make 0.7.
        const double edgeShare = static_cast<double>(std::max(down, up)) / width;
        // The topmost of equal rows is kept. A level streak on row 50 fills rows 48 to 52 alike,
        // so it is reported at 48; with no marks at all the row stays -1.
        if (brightShare > streaks.bright) streaks.bright = brightShare, streaks.brightRow = y;
        if (edgeShare > streaks.edge) streaks.edge = edgeShare, streaks.edgeRow = y;
    }
    return streaks;
}
