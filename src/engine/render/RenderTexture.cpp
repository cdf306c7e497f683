/*
 * Draws into a texture through a framebuffer, reads it back, and keeps a map of which cells may
 * hold something. Bind makes the framebuffer at first use and leaves it bound; Create and
 * ReadPixels go through it, so they change the bound framebuffer and the viewport too. The map
 * does not follow the GPU by itself: drawing has to be reported through MarkDrawn or
 * ClearDrawnCells.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Graphics.h"

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() const {
    if (!Graphics::IsAvailable()) return false;
    int maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // Checked before Bind, because OpenGL cannot allocate a texture beyond this limit.
    if (Width() > maxSide || Height() > maxSide) return false;
    Bind();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::Release() {
    if (Graphics::IsAvailable()) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_stencil);
    }
    // Bind and AttachStencil take zero to mean not made yet, so the next use makes new ones.
    m_framebuffer = m_stencil = 0;
    ReleaseHandle();
}

Bitmap RenderTexture::ReadPixels() const {
    Bitmap bitmap(Width(), Height());
    if (!Create()) return bitmap;
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Bytes().data());
    bitmap.FlipRows();
    return bitmap;
}

void RenderTexture::Bind() const {
    const unsigned texture = Handle();
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, Width(), Height());
}

void RenderTexture::AttachStencil() const {
    if (m_stencil) return;
    glGenRenderbuffers(1, &m_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
    // Attaches to whichever framebuffer is bound, so Bind must come first.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencil);
}

std::span<const uint8_t> RenderTexture::DrawnCells() const {
    const size_t cells = size_t(Height()) * size_t(DrawnColumns());
    // A map not yet made starts as all 1, since nothing is known of the pixels.
    if (m_drawnCells.size() != cells) m_drawnCells.assign(cells, 1);
    return m_drawnCells;
}

std::span<const uint8_t> RenderTexture::DrawnRows() const {
    const std::span<const uint8_t> cells = DrawnCells();
    const size_t columns = size_t(DrawnColumns());
    m_drawnRows.resize(size_t(Height()));
    for (size_t row = 0; row < m_drawnRows.size(); ++row) {
        const auto across = cells.subspan(row * columns, columns);
        m_drawnRows[row] = uint8_t(std::ranges::find(across, uint8_t(1)) != across.end());
    }
    return m_drawnRows;
}

void RenderTexture::ClearDrawnCells() const { m_drawnCells.assign(size_t(Height()) * size_t(DrawnColumns()), 0); }

void RenderTexture::MarkDrawn(int left, int low, int right, int high) const {
    // Sizes the map before iterators into it are taken.
    DrawnCells();
    low = std::max(low, 0);
    high = std::min(high, Height() - 1);
    left = std::max(left, 0);
    right = std::min(right, Width() - 1);
    if (low > high || left > right) return;
    const int columns = DrawnColumns();
    for (int row = low; row <= high; ++row) {
        const auto start = m_drawnCells.begin() + std::ptrdiff_t(row) * columns;
        // Pixels 10 to 17 fill cells 1 and 2; the end is exclusive, hence the 1 added.
        std::fill(start + left / DRAWN_COLUMN, start + right / DRAWN_COLUMN + 1, uint8_t(1));
    }
}
