/*
 * Turns each glyph into a distance field once, places it in a shared texture page and remembers
 * where. Find looks the glyph up, draws it if new, has Reserve pick a spot on the last page and
 * copies the pixels there; the shader then cuts the shape out of the field at a chosen level.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/ResetHook.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"

namespace {

constexpr int PAGE_SIZE = 1024;
constexpr int GUTTER = 1;

// Dividing by the change of level per screen pixel keeps the edge about one pixel wide at
// different sizes; the 0.002 floor prevents division by zero where the field is flat.
constexpr const char* GLYPH_SHADER = R"(
#pragma fragment
vec4 Fragment() {
    float level = texture(_MainTex, vUv).r;
    float perPixel = max(length(vec2(dFdx(level), dFdy(level))), 0.002);
    return Premultiply(vColor) * clamp((level - vParams.x) / perPixel + 0.5, 0.0, 1.0);
}
)";

std::unique_ptr<GlyphAtlas> s_instance;
const ResetHook s_reset([] { s_instance.reset(); });

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    if (!s_instance) s_instance = std::make_unique<GlyphAtlas>();
    return *s_instance;
}

GlyphAtlas::GlyphAtlas()
    : m_shader(std::make_unique<Shader>("glyphs", GLYPH_SHADER)), m_material(std::make_unique<Material>()) {
    m_material->SetShader(m_shader.get());
}

GlyphAtlas::~GlyphAtlas() = default;

// Half of SPREAD outside the edge gives 0.5 - 0.25 = 0.25.
float GlyphAtlas::LevelAt(float ems) {
    // Level zero is the whole of the glyph's box, so the widest outline stops short of it.
    return std::clamp(0.5f - 0.5f * ems / Typeface::SPREAD, 0.06f, 1.0f);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Typeface& typeface, uint32_t id) {
    const auto [entry, isNew] = m_glyphs.try_emplace({&typeface, id});
    if (!isNew) return entry->second;

    const GlyphPicture picture = typeface.Draw(id);
    const Vec2Int size(picture.field.width, picture.field.height);
    // The empty entry stays in the map, so a glyph without ink or too large for a page is not
    // drawn again.
    if (picture.field.pixels.empty() || std::max(size.x, size.y) > PAGE_SIZE) return entry->second;

    const Vec2Int corner = Reserve(size);
    m_pages.back()->SetPixels(corner.x, corner.y, size.x, size.y, picture.field.pixels);
    // The field's top row lies lowest in the page.
    const Rect uv = Rect::FromMinMax(Vec2(corner.x, corner.y + size.y) / float(PAGE_SIZE),
                                     Vec2(corner.x + size.x, corner.y) / float(PAGE_SIZE));
    return entry->second = {m_pages.back().get(), uv, Rect::FromMinMax(picture.min, picture.max)};
}

// Fills rows from left to right on the last page only, so the caller must write to that page. At x
// 1000 a width of 30 would pass 1024 and starts a new row.
Vec2Int GlyphAtlas::Reserve(Vec2Int size) {
    if (m_cursor.x + size.x > PAGE_SIZE) {
        m_cursor = {0, m_cursor.y + m_rowHeight + GUTTER};
        m_rowHeight = 0;
    }
    if (m_pages.empty() || m_cursor.y + size.y > PAGE_SIZE) {
        m_pages.push_back(std::make_unique<Texture>(PAGE_SIZE, PAGE_SIZE, TextureFormat::R8));
        m_cursor = {};
        m_rowHeight = 0;
    }
    const Vec2Int corner = m_cursor;
    m_cursor.x += size.x + GUTTER;
    m_rowHeight = std::max(m_rowHeight, size.y);
    return corner;
}
