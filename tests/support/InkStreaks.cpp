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
    if (acrossSteps == 0 || upSteps == 0 || up <= 0.0) return acrossSteps > 0 && across > 0.0 ? 1e6f : 1.0f;
    return static_cast<float>((across / double(acrossSteps)) / (up / double(upSteps)));
}
