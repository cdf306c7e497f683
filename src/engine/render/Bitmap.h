#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"

/// Pixels in memory: four bytes each (red, green, blue, alpha), with the top row first, as in an image file.
class Bitmap {
public:
    static constexpr int MAX_SIDE = 8192;

    Bitmap() = default;
    /// Transparent black.
    Bitmap(int width, int height);

    /// Nothing when the bytes are no PNG, or one larger than any texture can be.
    static std::optional<Bitmap> DecodePng(std::span<const uint8_t> png);
    std::vector<uint8_t> EncodePng() const;
    /// False when the file could not be written.
    [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<uint8_t> Bytes() { return m_bytes; }
    std::span<const uint8_t> Bytes() const { return m_bytes; }

    /// y counts down from the top. Throws outside the bitmap.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    /// Textures hold premultiplied colours; a picture from outside the game needs this before it becomes one.
    void Premultiply();
    void MakeOpaque();
    void FlipRows();
    /// The next smaller level of a mip chain, half as wide and high (rounded down, at least 1): each pixel filtered
    /// from the four nearest to its centre, as GL's own mipmaps are, so that a picture looks the same whichever made
    /// them.
    Bitmap HalfSize() const;

private:
    size_t OffsetOf(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bytes;
};
