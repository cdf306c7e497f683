/*
 * Holds a picture on the CPU, as raw bytes or as a PNG still to be decoded, and hands it to OpenGL
 * when its handle is asked for. The setters upload nothing: they note a range of rows or a
 * sampling flag as pending, which Handle settles. PNG data and raw pixels are never held together.
 * Raw pixels run from the bottom row up and bitmaps from the top down, so rows are flipped
 * wherever one becomes the other.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace {

/// Smaller copies of baked art keep it from sparkling when shrunk. Beyond these, atlas neighbours would bleed in.
constexpr int MIP_LEVELS = 3;

Vec2Int ReadPngSize(std::string_view png) {
    // After the 8-byte signature, the first chunk's length and type take 8 more, so its width
    // starts at 16 and its height at 20.
    constexpr size_t WIDTH_AT = 16, HEIGHT_AT = 20;
    if (png.size() < Texture::PNG_HEADER_SIZE || png.substr(1, 3) != "PNG") {
        throw std::runtime_error("is not a PNG file");
    }
    const auto sideAt = [&](size_t at) {
        int side = 0;
        // Most significant byte first: 0, 0, 1, 44 give 256 + 44 = 300.
        for (const char byte : png.substr(at, 4)) side = side * 256 + uint8_t(byte);
        if (side <= 0 || side > Bitmap::MAX_SIDE) throw std::runtime_error("has a size that no texture can have");
        return side;
    };
    return {sideAt(WIDTH_AT), sideAt(HEIGHT_AT)};
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_format(format) {}

Texture::Texture(const Bitmap& bitmap) : Texture(bitmap.Width(), bitmap.Height()) { SetPixels(bitmap); }

Texture::Texture(std::string png, bool isPremultiplied) : m_png(std::move(png)), m_pngIsPremultiplied(isPremultiplied) {
    // Read from the member, since the argument has been moved from.
    const Vec2Int size = ReadPngSize(m_png);
    m_width = size.x;
    m_height = size.y;
}

Texture::Texture(std::string_view header, std::function<std::string()> read, bool isPremultiplied)
    : m_readPng(std::move(read)), m_pngIsPremultiplied(isPremultiplied) {
    const Vec2Int size = ReadPngSize(header);
    m_width = size.x;
    m_height = size.y;
}

Texture::~Texture() { ReleaseHandle(); }

const Texture& Texture::White() {
    static const Texture white([] {
        Bitmap pixel(1, 1);
        pixel.SetPixel(0, 0, Color::WHITE);
        return pixel;
    }());
    return white;
}

void Texture::SetFilter(TextureFilter filter) {
    m_filter = filter;
    m_samplingChanged = true;
}

void Texture::SetWrap(TextureWrap wrap) {
    m_wrap = wrap;
    m_samplingChanged = true;
}

void Texture::SetPixels(const Bitmap& bitmap) {
    if (m_format != TextureFormat::RGBA8) throw std::logic_error("Texture: a bitmap needs the RGBA8 format");
    if (bitmap.Bytes().empty()) return;
    // Must come before the PNG data is cleared, as IsPng looks at it. GL storage cannot change its
    // size, and a PNG's may hold smaller copies that would still show the old picture.
    if (bitmap.Width() != m_width || bitmap.Height() != m_height || IsPng()) ReleaseHandle();

    m_png.clear();
    m_readPng = nullptr;
    m_width = bitmap.Width();
    m_height = bitmap.Height();
    m_pixels.resize(bitmap.Bytes().size());
    const size_t stride = m_width * PixelSize();
    for (int y = 0; y < m_height; ++y) {
        std::copy_n(&bitmap.Bytes()[y * stride], stride, &m_pixels[(m_height - 1 - y) * stride]);
    }
    m_changedFrom = 0;
    m_changedTo = m_height;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const uint8_t> rows) {
    if (width <= 0 || height <= 0) return;
    const size_t stride = width * PixelSize();
    // Subtracting keeps x + width from overflowing: at x = 8 in a texture 10 wide, a width of 3
    // exceeds the 2 left and throws.
    if (x < 0 || y < 0 || width > m_width - x || height > m_height - y || rows.size() < stride * height) {
        throw std::out_of_range("Texture: the block does not fit");
    }
    // Decoded first so that the picture around the block is kept; if decoding fails, that part is
    // transparent black.
    if (IsPng()) SetPixels(DecodePng());

    m_pixels.resize(PixelSize() * m_width * m_height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(&rows[row * stride], stride, &m_pixels[(size_t(y + row) * m_width + x) * PixelSize()]);
    }
    // One range covers all pending rows: 2 to 5 and a new block over 8 to 10 become 2 to 10. An
    // empty range gives no start, as its 0 would pull in the rows below y.
    m_changedFrom = m_changedFrom < m_changedTo ? std::min(m_changedFrom, y) : y;
    m_changedTo = std::max(m_changedTo, y + height);
}

Bitmap Texture::ReadPixels() const {
    if (IsPng()) return DecodePng();

    Bitmap bitmap(m_width, m_height);
    // An R8 byte goes to the red of its pixel, so byte 5 lands at 20; RGBA8 copies byte for byte.
    const size_t step = 4 / PixelSize();
    for (size_t i = 0; i < m_pixels.size(); ++i) bitmap.Bytes()[i * step] = m_pixels[i];
    if (m_format == TextureFormat::R8) bitmap.MakeOpaque();
    bitmap.FlipRows();
    return bitmap;
}

// A failed read or decode is logged and gives a blank picture of the expected size, so callers can
// rely on the dimensions.
Bitmap Texture::DecodePng() const {
    std::string read;
    if (m_png.empty()) {
        try {
            read = m_readPng();
        } catch (const std::exception& error) {
            Log::Error("Texture: {}", error.what());
            return Bitmap(m_width, m_height);
        }
    }
    const std::string_view png = m_png.empty() ? read : m_png;
    std::optional<Bitmap> bitmap = Bitmap::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    if (!bitmap || bitmap->Width() != m_width || bitmap->Height() != m_height) {
        Log::Error("Texture: cannot decode {}", Name());
        return Bitmap(m_width, m_height);
    }
    if (!m_pngIsPremultiplied) bitmap->Premultiply();
    return std::move(*bitmap);
}

unsigned Texture::Handle() const {
    if (m_handle && !m_samplingChanged && m_changedFrom >= m_changedTo) return m_handle;

    // A unit that no shader samples, so that preparing one texture never unbinds another.
    glActiveTexture(GL_TEXTURE15);
    // Comes first, as it marks the sampling and any raw pixels as pending for the steps below.
    if (!m_handle) CreateHandle();
    glBindTexture(GL_TEXTURE_2D, m_handle);
    if (m_samplingChanged) ApplySampling();
    if (m_changedFrom < m_changedTo) {
        // Rows are packed without padding; at GL's default alignment of 4, R8 rows 5 wide would be
        // read 8 bytes apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_changedFrom, m_width, m_changedTo - m_changedFrom,
                        m_format == TextureFormat::R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        &m_pixels[PixelSize() * m_changedFrom * m_width]);
        m_changedFrom = m_changedTo = 0;
    }
    return m_handle;
}

void Texture::CreateHandle() const {
    // The filter plays no part here, so that a later switch from POINT to BILINEAR finds the
    // copies there.
    const bool hasMips = m_smallerCopies && IsPng() && std::max(m_width, m_height) >= 1 << MIP_LEVELS;
    const bool isR8 = m_format == TextureFormat::R8;
    glGenTextures(1, &m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glTexStorage2D(GL_TEXTURE_2D, hasMips ? MIP_LEVELS : 1, isR8 ? GL_R8 : GL_RGBA8, m_width, m_height);
    m_samplingChanged = true;

    m_changedFrom = 0;
    m_changedTo = m_pixels.empty() ? 0 : m_height;
    if (!m_pixels.empty()) return;

    Bitmap bitmap = IsPng() ? DecodePng() : Bitmap(m_width, m_height);
    bitmap.FlipRows();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, isR8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.Bytes().data());
    // Made here rather than by the driver: a software rasteriser compiles a program for each kind of mipmap it
    // makes, which holds up the frame that first shows a picture by a tenth of a second.
    for (int level = 1; hasMips && level < MIP_LEVELS; ++level) {
        // GL halves each side rounding down, to no less than 1, so 9 x 3 is followed by 4 x 1 and
        // 2 x 1, and HalfSize has to agree.
        bitmap = bitmap.HalfSize();
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, bitmap.Width(), bitmap.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.Bytes().data());
    }
}

void Texture::ApplySampling() const {
    const int filter = m_filter == TextureFilter::POINT ? GL_NEAREST : GL_LINEAR;
    const int wrap = m_wrap == TextureWrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // A PNG too small for copies can get the mipmap filter too; its fixed storage then limits
    // sampling to the one level it has.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, HasSmallerCopies() ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_samplingChanged = false;
}

void Texture::ReleaseHandle() const {
    if (m_handle && Graphics::IsAvailable()) glDeleteTextures(1, &m_handle);
    // Forgotten even when nothing could be deleted, so that the next Handle creates and fills a
    // new one.
    m_handle = 0;
}
