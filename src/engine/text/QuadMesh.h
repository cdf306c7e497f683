#pragma once

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

class Batcher;
class Material;
class Texture;

/// Flat, textured quads in an object's own space: what texts and interface graphics are made of.
struct QuadMesh {
    struct Corner {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    enum class Role { PICTURE, GLYPH, GLYPH_OUTLINE };

    struct Quad {
        std::array<Corner, 4> corners;  ///< Bottom left, top left, top right, bottom right.
        Ref<Texture> texture;           ///< None is plain white.
        Role role = Role::PICTURE;
        float level = 0;  ///< For glyphs: see GlyphAtlas::LevelAt.
    };

    Quad& Add(const Rect& box, const Rect& uv, Color color, Ref<Texture> texture);
    /// Pictures are drawn with `material`; glyphs have their own.
    void Draw(Batcher& batcher, const Mat4& toWorld, const Material* material, float alpha) const;

    std::vector<Quad> quads;
};
