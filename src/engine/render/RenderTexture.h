#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

/// A texture that a camera draws into or a compute kernel writes as an rgba8 image. Its four bytes a pixel are kept
/// exactly as written, with no gamma, so they can carry data as well as colours.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    /// Makes it on the GPU now rather than at first use. False when that is not possible.
    bool Create() const;
    /// Frees the GPU's memory; the next use starts from transparent black.
    void Release();

    /// Transparent black when there is no context.
    Bitmap ReadPixels() const override;

    /// One for each row, from the bottom: 0 for a row that has held nothing but transparent black since a camera last
    /// cleared it so, 1 for a row that may hold anything else. Until such a camera has drawn into it, every row counts
    /// as drawn on.
    std::span<const uint8_t> DrawnRows() const;

    // For the scene renderer.

    void Bind() const;
    /// Every row holds transparent black again.
    void ClearDrawnRows() const;
    /// The rows from `low` to `high`, clamped to the texture, may have something drawn on them.
    void MarkDrawnRows(int low, int high) const;
    /// Gives the bound texture a stencil buffer, which only one that shows sprite masks needs.
    void AttachStencil() const;

private:
    mutable unsigned m_framebuffer = 0;
    mutable unsigned m_stencil = 0;
    mutable std::vector<uint8_t> m_drawnRows;
};
