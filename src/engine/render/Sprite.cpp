#include "engine/render/Sprite.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

Sprite::Sprite(Ref<::Texture> texture, Vec2 pivot, float pixelsPerUnit)
    : m_texture(texture), m_layout{.size = texture->Size(), .pivot = pivot, .pixelsPerUnit = pixelsPerUnit} {}

Sprite::Sprite(std::shared_ptr<::Texture> page, const Layout& layout)
    : m_page(std::move(page)), m_texture(m_page.get()), m_layout(layout) {}

Bounds Sprite::LocalBounds() const { return {Vec3((0.5f - Pivot()) * WorldSize(), 0.0f), Vec3(WorldSize(), 0.0f)}; }

glm::ivec4 Sprite::Texels() const {
    const Vec2 size = m_texture ? m_texture->Size() : Vec2();
    // A place on a page starts and ends on texel edges, given or taken a rounding.
    const Vec2 low = glm::floor(Uv().Min() * size + 1e-3f);
    const Vec2 high = glm::ceil(Uv().Max() * size - 1e-3f);
    return {glm::ivec2(glm::max(low, Vec2(0.0f))), glm::ivec2(glm::min(high, size))};
}

std::optional<std::pair<int, int>> Sprite::OpaqueRows() const {
    if (m_opaqueRows) return *m_opaqueRows;
    m_opaqueRows.emplace();
    if (!m_texture) return std::nullopt;
    const Bitmap pixels = m_texture->ReadPixels();
    if (pixels.Width() != m_texture->Width() || pixels.Height() != m_texture->Height()) return std::nullopt;
    const glm::ivec4 texels = Texels();
    const std::span<const uint8_t> bytes = pixels.Bytes();
    std::optional<std::pair<int, int>> longest;
    int runFrom = -1;
    for (int row = texels.y; row <= texels.w; ++row) {
        bool opaque = row < texels.w && texels.x < texels.z;
        // The bitmap holds the top row first; the texture counts its rows from the bottom.
        const size_t start = size_t(pixels.Height() - 1 - std::min(row, pixels.Height() - 1)) * size_t(pixels.Width());
        for (int column = texels.x; opaque && column < texels.z; ++column) {
            opaque = bytes[(start + size_t(column)) * 4 + 3] == 255;
        }
        if (opaque && runFrom < 0) runFrom = row;
        if (!opaque && runFrom >= 0) {
            if (!longest || row - 1 - runFrom > longest->second - longest->first) longest = std::pair(runFrom, row - 1);
            runFrom = -1;
        }
    }
    *m_opaqueRows = longest;
    return longest;
}
