#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bake/Files.h"

/// Premultiplied RGBA pixels, red in the lowest byte, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}

    /// Draws an SVG document so that it fills the given size.
    static Picture FromSvg(const std::string& svg, int width, int height);
    static Picture FromPng(const fs::path& file);

    void SavePng(const fs::path& file) const;

    /// Copies another picture in, with its edge pixels repeated `margin` times all round.
    void Paste(const Picture& other, int left, int top, int margin);
};

/// Converts between our pixels and Cairo's, in either direction.
inline uint32_t SwapRedAndBlue(uint32_t pixel) {
    return (pixel & 0xff00ff00) | (pixel >> 16 & 0xff) | (pixel & 0xff) << 16;
}
