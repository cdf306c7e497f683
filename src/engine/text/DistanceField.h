#pragma once

#include <cstdint>
#include <vector>

/// A one-channel picture, top row first.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Turns an anti-aliased shape into a signed distance field `reduction` times smaller. The shape's edge becomes
/// mid-grey; white is `spread` pixels of the result inside it and black as far outside.
GreyImage MakeDistanceField(const GreyImage& coverage, int reduction, float spread);
