#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Material;
class Shader;
class Texture;
class Typeface;

/// The distance fields of all glyphs shown so far, packed into pages. One field serves every size and outline.
class GlyphAtlas {
public:
    struct Glyph {
        Ref<Texture> page;  ///< None for a glyph without ink.
        Rect uv;
        Rect box;  ///< Ems from the pen.
    };

    static GlyphAtlas& Instance();
    GlyphAtlas();
    ~GlyphAtlas();

    /// Draws the glyph the first time that it is asked for.
    const Glyph& Find(const Typeface& typeface, uint32_t id);

    /// Fills a glyph with the vertex colour, out to the level of its field that is the vertex's first parameter.
    const Material& GlyphMaterial() const { return *m_material; }
    /// The level of a field at `ems` outside the glyph's edge.
    static float LevelAt(float ems);

private:
    Vec2Int Reserve(Vec2Int size);

    std::map<std::pair<const Typeface*, uint32_t>, Glyph> m_glyphs;
    std::vector<std::unique_ptr<Texture>> m_pages;
    Vec2Int m_cursor;
    int m_rowHeight = 0;
    std::unique_ptr<Shader> m_shader;
    std::unique_ptr<Material> m_material;
};
