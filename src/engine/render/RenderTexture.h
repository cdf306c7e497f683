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

    /// How many pixels wide each column of `DrawnCells` is.
    static constexpr int DRAWN_COLUMN = 8;
    /// How many columns of `DRAWN_COLUMN` pixels `DrawnCells` has in each row: the last one may be narrower.
    int DrawnColumns() const { return (Width() + DRAWN_COLUMN - 1) / DRAWN_COLUMN; }
    /// One for each row from the bottom, 1 where any of its cells may hold anything but transparent black (below).
    std::span<const uint8_t> DrawnRows() const;
    /// Row after row from the bottom, one for each column of `DRAWN_COLUMN` pixels from the left: 0 for a cell that
    /// has held nothing but transparent black since a camera last cleared it so, 1 for one that may hold anything
    /// else. Until such a camera has drawn into it, every cell counts as drawn on.
    std::span<const uint8_t> DrawnCells() const;

    // For the scene renderer.

    void Bind() const;
    /// Every cell holds transparent black again.
    void ClearDrawnCells() const;
    /// The rows from `low` to `high`, clamped to the texture, may have something drawn on them, all across.
    void MarkDrawnRows(int low, int high) const { MarkDrawn(0, low, Width() - 1, high); }
    /// The pixels from column `left` to `right` of the rows from `low` to `high`, clamped to the texture, may have
    /// something drawn on them.
    void MarkDrawn(int left, int low, int right, int high) const;
    /// Gives the bound texture a stencil buffer, which only one that shows sprite masks needs.
    void AttachStencil() const;

private:
    mutable unsigned m_framebuffer = 0;
    mutable unsigned m_stencil = 0;
    mutable std::vector<uint8_t> m_drawnCells;
    mutable std::vector<uint8_t> m_drawnRows;
};
