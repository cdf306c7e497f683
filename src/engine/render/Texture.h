#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Bitmap.h"

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { POINT, BILINEAR };
enum class TextureWrap { CLAMP, REPEAT };

/// An image for the GPU, with premultiplied colours and (0, 0) at its bottom left corner. It reaches the GPU only
/// when it is first drawn, so textures can be made and filled without a window. One made at run time belongs to
/// whoever made it (std::make_unique); Refs to it test false once it is gone.
class Texture : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "texture";

    /// Transparent black.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    explicit Texture(const Bitmap& bitmap);
    /// The bytes of a PNG file, which are not decoded until it is drawn. Throws when they are no PNG.
    Texture(std::string png, bool isPremultiplied);
    /// A PNG file that is read only when it is drawn, and again whenever its pixels are asked for, so that its bytes
    /// are not held meanwhile. `header` is the file's start, at least `PNG_HEADER_SIZE` bytes; `read` gives the whole
    /// file, or throws. Throws when the header is no PNG's.
    Texture(std::string_view header, std::function<std::string()> read, bool isPremultiplied);
    static constexpr size_t PNG_HEADER_SIZE = 24;
    ~Texture() override;

    static const Texture& White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return Vec2(m_width, m_height); }
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    /// A baked picture is sampled from smaller copies of itself where it is drawn small, unless this is switched off
    /// before it is first drawn: sampling then costs less, for a picture that is never shown at under half its size.
    void SetSmallerCopies(bool made) { m_smallerCopies = made; }
    /// Whether it is sampled from smaller copies where it is drawn small.
    bool HasSmallerCopies() const { return m_smallerCopies && IsPng() && m_filter == TextureFilter::BILINEAR; }
    TextureWrap Wrap() const { return m_wrap; }

    /// Replaces the whole picture, and takes its size. Only for RGBA8.
    void SetPixels(const Bitmap& bitmap);
    /// Replaces a block with tightly packed rows in the texture's format. The first row given lands at y, the next
    /// at y + 1, and so on.
    void SetPixels(int x, int y, int width, int height, std::span<const uint8_t> rows);
    /// The picture as it is now; for a render texture this waits for the GPU.
    virtual Bitmap ReadPixels() const;

    /// The GL name, with everything pending uploaded. Needs a context.
    unsigned Handle() const;

protected:
    void ReleaseHandle() const;

private:
    size_t PixelSize() const { return m_format == TextureFormat::R8 ? 1 : 4; }
    bool IsPng() const { return !m_png.empty() || m_readPng; }
    Bitmap DecodePng() const;
    void CreateHandle() const;
    void ApplySampling() const;

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    TextureFilter m_filter = TextureFilter::BILINEAR;
    TextureWrap m_wrap = TextureWrap::CLAMP;
    bool m_smallerCopies = true;
    std::string m_png;
    std::function<std::string()> m_readPng;  ///< In place of `m_png`, for a file that is read when needed.
    bool m_pngIsPremultiplied = true;
    std::vector<uint8_t> m_pixels;  ///< Bottom row first. Empty until something is set.

    mutable unsigned m_handle = 0;
    mutable bool m_samplingChanged = true;
    mutable int m_changedFrom = 0;  ///< The rows that the GPU has yet to get.
    mutable int m_changedTo = 0;
};
