/*
 * Compares how a picture's ink varies along its rows with how it varies up its columns, to tell
 * upright shapes from curls. One measure looks at the steps between neighbouring cells, the other
 * at correlations between cells some way apart. Both read one channel of an interleaved grid and
 * give 0 for arguments that do not describe one.
 */
#include "support/InkStreaks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

float InkStreaks(std::span<const float> cells, int width, int height, int channels, int channel, float faintest) {
    if (width < 2 || height < 2 || channels <= 0 || channel < 0 || channel >= channels ||
        cells.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return 0.0f;
    const auto at = [&](int x, int y) {
        return cells[(static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)) *
                         static_cast<size_t>(channels) +
                     static_cast<size_t>(channel)];
    };
    double across = 0.0, up = 0.0;
    long acrossSteps = 0, upSteps = 0;
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
            // In a grid of two by two with 0 and 1 below and 0.5 above the 0, the one step across
            // is 1 and the one step up is 0.5, which gives 2.
            const float here = at(x, y), right = at(x + 1, y), above = at(x, y + 1);
            if (std::max(here, right) >= faintest) {
                across += std::abs(right - here);
                ++acrossSteps;
            }
            if (std::max(here, above) >= faintest) {
                up += std::abs(above - here);
                ++upSteps;
            }
        }
    }
    // Ink that changes across but not at all upwards has no finite ratio, so a huge one stands for
    // it; a picture with no change either way counts as even, 1.
    if (acrossSteps == 0 || upSteps == 0 || up <= 0.0) return acrossSteps > 0 && across > 0.0 ? 1e6f : 1.0f;
    return static_cast<float>((across / double(acrossSteps)) / (up / double(upSteps)));
}

float InkPillars(std::span<const float> cells, int width, int height, int channels, int channel, int lag) {
    if (lag <= 0 || width <= lag || height <= lag || channels <= 0 || channel < 0 || channel >= channels ||
        cells.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return 0.0f;
    const auto at = [&](int x, int y) {
        return double(cells[(static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)) *
                                static_cast<size_t>(channels) +
                            static_cast<size_t>(channel)]);
    };
    // The correlation of the ink at each cell with the ink at the cell `step` on from it.
    const auto alike = [&](int stepX, int stepY) {
        double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
        long pairs = 0;
        for (int y = 0; y + stepY < height; ++y) {
            for (int x = 0; x + stepX < width; ++x) {
                const double a = at(x, y), b = at(x + stepX, y + stepY);
                sumA += a, sumB += b, sumAA += a * a, sumBB += b * b, sumAB += a * b;
                ++pairs;
            }
        }
        const double n = double(pairs);
        // These are the sums of squared distances from the mean, got in one pass. Each side has
        // its own mean, because the shifted cells are not quite the same set.
        const double spreadA = sumAA - sumA * sumA / n, spreadB = sumBB - sumB * sumB / n;
        // Flat ink has no correlation, and dividing by its spread would be dividing by about zero.
        if (spreadA <= 1e-12 || spreadB <= 1e-12) return 0.0;
        return (sumAB - sumA * sumB / n) / std::sqrt(spreadA * spreadB);
    };
    // Upright stripes one cell wide, 0 and 1 in turn, give 1 up and -1 across at a lag of 1, so 2,
    // the most there can be.
    return static_cast<float>(alike(0, lag) - alike(lag, 0));
}
