/*
 * Turns PNG bytes into an RGBA byte array and back, and edits that array in place or filters it
 * into a smaller copy. Rows follow one another without padding, so a row's stride is its width
 * times four bytes. Access to single pixels goes through one bounds check, while the whole-picture
 * passes walk the bytes directly and rely on their length matching the width and height.
 */
#include "engine/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

// Negative sides become 0. The byte count uses the clamped members, which are declared before
// m_bytes and so are set first.
Bitmap::Bitmap(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bytes(size_t(m_width) * m_height * 4) {}

std::optional<Bitmap> Bitmap::DecodePng(std::span<const uint8_t> png) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Only the header has been read here, so an oversized picture is turned away before its pixels
    // are allocated. png_image_finish_read would free libpng's state, so leaving without it takes
    // png_image_free.
    if (image.width > MAX_SIDE || image.height > MAX_SIDE) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.Bytes().data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
    if (m_bytes.empty()) return {};
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = unsigned(m_width),
                    .height = unsigned(m_height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound to write into; the write then sets size to the bytes really used, and the
    // resize cuts off the rest.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, m_bytes.data(), 0, nullptr)) return {};
    png.resize(size);
    return png;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
    const std::vector<uint8_t> png = EncodePng();
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes what is still buffered, so that a failure at that point shows in good().
    out.close();
    return out.good();
}

size_t Bitmap::OffsetOf(int x, int y) const {
    // Checked before any byte is touched, since x = width would otherwise land silently on the
    // next row.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) throw std::out_of_range("Bitmap: no such pixel");
    return (size_t(y) * m_width + x) * 4;
}

Color Bitmap::Pixel(int x, int y) const {
    const uint8_t* pixel = &m_bytes[OffsetOf(x, y)];
    return Color32{pixel[0], pixel[1], pixel[2], pixel[3]}.ToColor();
}

void Bitmap::SetPixel(int x, int y, const Color& color) {
    const Color32 bytes = Color32::From(color);
    std::ranges::copy(std::array{bytes.r, bytes.g, bytes.b, bytes.a}, &m_bytes[OffsetOf(x, y)]);
}

void Bitmap::Premultiply() {
    for (size_t pixel = 0; pixel < m_bytes.size(); pixel += 4) {
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha is
        // kept, so a second call would darken the colours again.
        for (size_t i = pixel; i < pixel + 3; ++i) m_bytes[i] = uint8_t((m_bytes[i] * m_bytes[pixel + 3] + 127) / 255);
    }
}

void Bitmap::MakeOpaque() {
    for (size_t alpha = 3; alpha < m_bytes.size(); alpha += 4) m_bytes[alpha] = 255;
}

Bitmap Bitmap::HalfSize() const {
    Bitmap half(std::max(m_width / 2, 1), std::max(m_height / 2, 1));
    // Weights in 256ths, and each blend rounded, along the rows first and then between them.
    struct Tap {
        int first, second, weight;
    };
    const auto taps = [](int from, int to) {
        std::vector<Tap> found(to);
        for (int i = 0; i < to; ++i) {
            // Pixel centres lie at half steps. From 5 pixels to 2, i = 0 gives 0.75, which is
            // pixels 0 and 1 with weight 192, and i = 1 gives 3.25, which is pixels 3 and 4 with
            // weight 64.
            const float at = (float(i) + 0.5f) / float(to) * float(from) - 0.5f;
            const int first = int(std::floor(at));
            const int weight = int(std::lround((at - float(first)) * 256.0f));
            found[i] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1), weight};
        }
        return found;
    };
    const std::vector<Tap> columns = taps(m_width, half.m_width), rows = taps(m_height, half.m_height);
    const auto blend = [](int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; };
    const size_t stride = size_t(m_width) * 4;
    uint8_t* out = half.m_bytes.data();
    for (const Tap& row : rows) {
        const uint8_t* upper = m_bytes.data() + row.first * stride;
        const uint8_t* lower = m_bytes.data() + row.second * stride;
        for (const Tap& column : columns) {
            for (int channel = 0; channel < 4; ++channel) {
                const size_t left = column.first * 4 + channel, right = column.second * 4 + channel;
                const int top = blend(upper[left], upper[right], column.weight);
                const int bottom = blend(lower[left], lower[right], column.weight);
                *out++ = uint8_t(blend(top, bottom, row.weight));
            }
        }
    }
    return half;
}

void Bitmap::FlipRows() {
    const size_t stride = size_t(m_width) * 4;
    // Stops at half the height, or the rows would be swapped back; the middle row of an odd height
    // stays put.
    for (int y = 0; y < m_height / 2; ++y) {
        uint8_t* row = m_bytes.data() + y * stride;
        std::swap_ranges(row, row + stride, m_bytes.data() + (m_height - 1 - y) * stride);
    }
}
