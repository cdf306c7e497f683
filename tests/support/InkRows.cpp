#include "support/InkRows.h"

#include <algorithm>
#include <cstddef>

namespace {

/// Ink that a player sees, and what counts as bare water between two rows of it.
constexpr float INKED = 0.02f, BARE = 0.005f;
/// The widest gap, in ink cells, that still lies between two rows rather than two curls.
constexpr int ROW_GAP = 8;

}  // namespace

float InkRows(std::span<const float> ink, int width, int height, int set) {
    const int rows = height / 4;
    if (width <= 0 || rows <= 0 || ink.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return 0;
    const auto at = [&](int x, int y) {
        return ink[(static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)) * 3 +
                   static_cast<size_t>(set)];
    };
    int gaps = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < rows;) {
            if (at(x, y) <= INKED) {
                ++y;
                continue;
            }
            // From inked water up through what fades out of it, then across the bare water above.
            int bare = y + 1;
            while (bare < rows && at(x, bare) > BARE) ++bare;
            int next = bare;
            while (next < rows && at(x, next) <= BARE) ++next;
            bool inkedAgain = false;
            for (int k = next; k < std::min(next + 3, rows); ++k) inkedAgain = inkedAgain || at(x, k) > INKED;
            if (bare < rows && next < rows && next - bare <= ROW_GAP && inkedAgain) ++gaps;
            y = std::max(next, y + 1);
        }
    }
    return static_cast<float>(gaps) / static_cast<float>(width);
}
