/*
 * Draws a line by stepping one pixel at a time along its longer axis and splitting the intensity
 * between the two pixels that straddle it. Horizontal, vertical and exactly diagonal lines need no
 * such split.
 */
#include "foundation/grid/LineDrawing.h"

#include <algorithm>

#include "engine/core/Math.h"

void LineDrawing::DrawWuLine(ITexDrawer& drawer, int x0, int y0, int x1, int y1, int16_t baseColor, int16_t numLevels,
                             uint16_t intensityBits) {
    Vec2Int at(x0, y0);
    Vec2Int end(x1, y1);
    if (end.y < at.y) std::swap(at, end);
    const auto plot = [&](Vec2Int pixel, int weighting) {
        drawer.DrawPixel(pixel.x, pixel.y, static_cast<int16_t>(baseColor + weighting));
    };
    plot(at, 0);

    const Vec2Int span = glm::abs(end - at);
    const Vec2Int direction = glm::sign(end - at);
    const int length = std::max(span.x, span.y);
    if (span.x == 0 || span.y == 0 || span.x == span.y) {
        for (int i = 0; i < length; ++i) plot(at += direction, 0);
        return;
    }

    const Vec2Int along = span.y > span.x ? Vec2Int(0, 1) : Vec2Int(direction.x, 0);
    const Vec2Int across = direction - along;
    // The slope as a 16-bit fraction: a line from (0, 0) to (3, 2) gives 131072 / 3 = 43690.
    const auto errorStep = static_cast<uint16_t>((int64_t{std::min(span.x, span.y)} << 16) / length);
    uint16_t error = 0;
    for (int i = 1; i < length; ++i) {
        const uint16_t before = error;
        error += errorStep;
        // A sum that wrapped past 65535 means the line has crossed into the next row or column.
        if (error <= before) at += across;
        at += along;
        const int weighting = error >> (16 - intensityBits);
        plot(at, weighting);
        plot(at + across, weighting ^ (numLevels - 1));
    }
    plot(end, 0);
}
