#include "engine/render/Sprite.h"

#include <algorithm>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace {

/// How many texels wide each of a sprite's opaque columns is: a few pixels where it is drawn at about its size.
constexpr int OPAQUE_COLUMN_TEXELS = 16;

}  // namespace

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

std::optional<glm::ivec4> Sprite::OpaqueTexels() const { return FindOpaque().largest; }

const std::vector<glm::ivec4>& Sprite::OpaqueColumns() const { return FindOpaque().columns; }

const Sprite::Opaque& Sprite::FindOpaque() const {
    if (m_opaque) return *m_opaque;
    Opaque& found = m_opaque.emplace();
    if (!m_texture) return found;
    const Bitmap pixels = m_texture->ReadPixels();
    if (pixels.Width() != m_texture->Width() || pixels.Height() != m_texture->Height()) return found;
    const glm::ivec4 texels = Texels();
    const std::span<const uint8_t> bytes = pixels.Bytes();
    // The bitmap holds the top row first; the texture counts its rows from the bottom.
    const auto isOpaque = [&](int column, int row) {
        const size_t start = size_t(pixels.Height() - 1 - std::min(row, pixels.Height() - 1)) * size_t(pixels.Width());
        return bytes[(start + size_t(column)) * 4 + 3] == 255;
    };
    // Row by row from the bottom, each column's run of opaque texels up to that row; the blocks standing on a row are
    // then found with a stack of the runs that are still rising, as for the largest rectangle under a histogram.
    const auto eachBlock = [&](const auto& visit) {
        std::vector<int> runs(size_t(std::max(texels.z - texels.x, 0)), 0);
        std::vector<int> rising;
        for (int row = texels.y; row < texels.w; ++row) {
            for (size_t column = 0; column < runs.size(); ++column) {
                runs[column] = isOpaque(texels.x + int(column), row) ? runs[column] + 1 : 0;
            }
            rising.clear();
            for (int column = 0; column <= int(runs.size()); ++column) {
                const int height = column < int(runs.size()) ? runs[size_t(column)] : 0;
                while (!rising.empty() && runs[size_t(rising.back())] >= height) {
                    const int tallest = runs[size_t(rising.back())];
                    rising.pop_back();
                    const int from = rising.empty() ? 0 : rising.back() + 1;
                    if (tallest > 0) visit(glm::ivec4(texels.x + from, row + 1 - tallest, texels.x + column, row + 1));
                }
                rising.push_back(column);
            }
        }
    };
    const auto area = [](const glm::ivec4& block) { return int64_t(block.z - block.x) * int64_t(block.w - block.y); };
    int64_t most = 0;
    eachBlock([&](const glm::ivec4& block) { most = std::max(most, area(block)); });
    // Hiders join side to side, so of the blocks at least half as large as the largest, the widest, and of those the
    // largest: a floor keeps its rows from end to end, and a ridge cut where its neighbour stands its solid part.
    std::optional<glm::ivec4> largest;
    eachBlock([&](const glm::ivec4& block) {
        if (area(block) * 2 < most) return;
        const int width = block.z - block.x;
        if (!largest || width > largest->z - largest->x ||
            (width == largest->z - largest->x && area(block) > area(*largest))) {
            largest = block;
        }
    });
    found.largest = largest;
    if (!largest) return found;

    // The last column ends where the texels do, so that none is left out at the right, and two more stand at the
    // largest block's sides, so that a column reaches on as far as it does where the opaque part stops beside it.
    const int width = std::min(OPAQUE_COLUMN_TEXELS, texels.z - texels.x);
    std::vector<int> lefts{largest->x, std::max(largest->z - width, texels.x)};
    for (int left = texels.x; left < texels.z - width; left += std::max(width / 2, 1)) lefts.push_back(left);
    lefts.push_back(texels.z - width);
    std::ranges::sort(lefts);
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    for (const int left : lefts) {
        int run = 0, tallest = 0, top = 0;
        for (int row = texels.y; row < texels.w; ++row) {
            bool opaque = true;
            for (int column = left; column < std::min(left + width, texels.z) && opaque; ++column) {
                opaque = isOpaque(column, row);
            }
            run = opaque ? run + 1 : 0;
            if (run > tallest) tallest = run, top = row + 1;
        }
        if (tallest > 0) found.columns.emplace_back(left, top - tallest, std::min(left + width, texels.z), top);
    }
    return found;
}
