#include "support/InkRows.h"

#include <algorithm>
#include <cstddef>

namespace {

/// Ink that a player sees: fainter water on both sides of a dip is not a row.
constexpr float INKED = 0.02f;
/// A dip counts when it falls under this share of the ink on both sides of it.
constexpr float DIPS_TO = 0.6f;
/// The farthest, in ink cells, that the ink on either side of a dip is looked for: rows lie a frame's rise apart,
/// curls further.
constexpr int ROW_GAP = 8;

}  // namespace

float InkRows(std::span<const float> ink, int width, int height, int set) {
    const int rows = height / 4;
    if (width <= 0 || rows <= 0 || ink.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return 0;
    const auto at = [&](int x, int y) {
        return ink[(static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)) * 3 +
                   static_cast<size_t>(set)];
    };
    const auto most = [&](int x, int from, int to) {
        float m = 0.0f;
        for (int y = std::max(from, 0); y < std::min(to, rows); ++y) m = std::max(m, at(x, y));
        return m;
    };
    int dips = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 1; y < rows - 1;) {
            const float low = at(x, y);
            if (low > at(x, y - 1) || low > at(x, y + 1)) {
                ++y;
                continue;
            }
            // The trough's floor may be several cells long: it is one dip, measured against the ink past either end.
            int end = y;
            while (end + 1 < rows && at(x, end + 1) <= low) ++end;
            const float side = std::min(most(x, y - ROW_GAP, y), most(x, end + 1, end + 1 + ROW_GAP));
            if (side > INKED && low < DIPS_TO * side) ++dips;
            y = end + 1;
        }
    }
    return static_cast<float>(dips) / static_cast<float>(width);
}
