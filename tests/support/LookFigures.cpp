#include "support/LookFigures.h"

#include <cmath>
#include <vector>

LookFigures LookFigures::Of(const Bitmap& picture) {
    constexpr int W = 135, H = 240;
    LookFigures figures;
    if (picture.Width() < W || picture.Height() < H) return figures;
    const std::span<const uint8_t> bytes = picture.Bytes();
    std::vector<double> rg, yb;
    rg.reserve(W * H);
    yb.reserve(W * H);
    int lit = 0;
    // Each small pixel is the mean of the box of the picture's pixels that it covers.
    for (int y = 0; y < H; ++y) {
        const int y0 = y * picture.Height() / H, y1 = (y + 1) * picture.Height() / H;
        for (int x = 0; x < W; ++x) {
            const int x0 = x * picture.Width() / W, x1 = (x + 1) * picture.Width() / W;
            double r = 0, g = 0, b = 0;
            for (int py = y0; py < y1; ++py) {
                for (int px = x0; px < x1; ++px) {
                    const size_t at = (static_cast<size_t>(py) * picture.Width() + px) * 4;
                    r += bytes[at], g += bytes[at + 1], b += bytes[at + 2];
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            r /= n, g /= n, b /= n;
            if (Luminance(r, g, b) > 40) ++lit;
            rg.push_back(r - g);
            yb.push_back(0.5 * (r + g) - b);
        }
    }
    const auto meanAndSpread = [](const std::vector<double>& values) {
        double mean = 0;
        for (const double v : values) mean += v;
        mean /= static_cast<double>(values.size());
        double variance = 0;
        for (const double v : values) variance += (v - mean) * (v - mean);
        return std::pair{mean, std::sqrt(variance / static_cast<double>(values.size()))};
    };
    const auto [rgMean, rgSpread] = meanAndSpread(rg);
    const auto [ybMean, ybSpread] = meanAndSpread(yb);
    figures.lit = static_cast<double>(lit) / (W * H);
    figures.colourfulness = std::hypot(rgSpread, ybSpread) + 0.3 * std::hypot(rgMean, ybMean);
    return figures;
}
