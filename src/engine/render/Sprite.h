#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

class Texture;

/// A picture within a texture, usually an atlas page. Its measures are in the units that it was drawn in: one of
/// those is one canvas unit, and PixelsPerUnit() of them are one world unit.
class Sprite : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "sprite";

    struct Layout {
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        Vec2 size{1.0f, 1.0f};
        Vec2 pivot{0.5f, 0.5f};  ///< 0..1, from the bottom left.
        Vec4 border;             ///< Left, bottom, right and top: the parts that slicing does not stretch.
        float pixelsPerUnit = 100.0f;
        /// Equal columns from left to right, each the bottom and top of what it draws, 0..1 from the bottom: a mesh
        /// that leaves out the clear parts of a large picture, which cost as much to fill as the drawn ones. None for
        /// the whole rectangle.
        std::vector<Vec2> columns;
        /// Triangles over the places within the picture that they cover, 0..1 from the bottom left, and three
        /// corners a triangle: a mesh for a picture that is clear in its middle as well as round it, such as a ring,
        /// which it leaves out. None for the whole rectangle.
        struct Mesh {
            std::vector<Vec2> points;
            std::vector<int> triangles;
        } mesh;
    };

    /// A whole texture that somebody else owns, a unit to a pixel.
    explicit Sprite(Ref<::Texture> texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    Sprite(std::shared_ptr<::Texture> page, const Layout& layout);

    Ref<::Texture> Texture() const { return m_texture; }
    /// Where it lies in the texture, 0..1 from the bottom left.
    const Rect& Uv() const { return m_layout.uv; }
    Vec2 Size() const { return m_layout.size; }
    Vec2 Pivot() const { return m_layout.pivot; }
    Vec4 Border() const { return m_layout.border; }
    float PixelsPerUnit() const { return m_layout.pixelsPerUnit; }
    const std::vector<Vec2>& Columns() const { return m_layout.columns; }
    const Layout::Mesh& Mesh() const { return m_layout.mesh; }

    Vec2 WorldSize() const { return m_layout.size / m_layout.pixelsPerUnit; }
    /// In world units, about the pivot.
    Bounds LocalBounds() const;

    /// The largest block of the texture's texels, within those that the sprite covers, that is opaque throughout:
    /// left, bottom, right and top, counted from the texture's bottom left, the right and top outside. None when no
    /// texel is. The texture's pixels are read the first time that it is asked, which for a page is a decode of its
    /// file, so it is for the few sprites that hide what lies behind them.
    std::optional<glm::ivec4> OpaqueTexels() const;
    /// Narrow columns of texels side by side, each overlapping the next by half, and in each the tallest block that is
    /// opaque all across it, in the same measures: where the picture's opaque part has an uneven top, such as a ridge's
    /// crest, they follow it further than OpaqueTexels can. None when OpaqueTexels finds none. Read with it.
    const std::vector<glm::ivec4>& OpaqueColumns() const;
    /// The texels that it covers, left, bottom, right and top, the right and top outside.
    glm::ivec4 Texels() const;

private:
    std::shared_ptr<::Texture> m_page;
    Ref<::Texture> m_texture;
    Layout m_layout;
    /// What OpaqueTexels and OpaqueColumns tell, once it has been asked.
    struct Opaque {
        std::optional<glm::ivec4> largest;
        std::vector<glm::ivec4> columns;
    };
    const Opaque& FindOpaque() const;

    mutable std::optional<Opaque> m_opaque;
};
