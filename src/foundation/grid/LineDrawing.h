#pragma once

#include <cstdint>

namespace LineDrawing {

class ITexDrawer {
public:
    virtual ~ITexDrawer() = default;
    virtual void DrawPixel(int x, int y, int16_t intensity) = 0;
};

/// Xiaolin Wu's anti-aliased line. A pixel's intensity is `baseColor` on the line and up to `numLevels` - 1 more away
/// from it; `numLevels` is 2 to the power of `intensityBits`.
void DrawWuLine(ITexDrawer& drawer, int x0, int y0, int x1, int y1, int16_t baseColor, int16_t numLevels,
                uint16_t intensityBits);

}  // namespace LineDrawing

namespace Orvex {
namespace LineDrawing = ::LineDrawing;
}
