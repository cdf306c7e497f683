#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

enum class MeshShape {
    NONE,
    GRID,  ///< A rectangle of m_segments cells across and up.
    DISC,  ///< An ellipse or polygon: a centre vertex, then m_segments.x corners counter-clockwise from the top.
};

/// Triangles in local space. Texture coordinates and colours are optional; a vertex without is (0, 0) and white, and a
/// triangle that names a vertex which is not there is skipped.
///
/// Content lists "m_vertices", "m_uvs", "m_colors" and "m_triangles", or gives an "m_shape" with "m_size", "m_pivot"
/// and "m_segments". "meshes/quad" is one unit square about its centre.
class Mesh : public Asset {
public:
    void Describe(Fields& fields) override;
    void OnLoaded() override;

    void Clear();
    int VertexCount() const { return int(m_vertices.size()); }

    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    void SetVertices(std::span<const Vec3> vertices) { m_vertices.assign(vertices.begin(), vertices.end()); }
    const std::vector<Vec2>& Uvs() const { return m_uvs; }
    void SetUvs(std::span<const Vec2> uvs) { m_uvs.assign(uvs.begin(), uvs.end()); }
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::span<const Color> colors) { m_colors.assign(colors.begin(), colors.end()); }
    void SetColors(std::span<const Color32> colors);
    /// Three vertex numbers for each.
    const std::vector<int>& Triangles() const { return m_triangles; }
    void SetTriangles(std::span<const int> triangles) { m_triangles.assign(triangles.begin(), triangles.end()); }

    /// The box that was set, else the one round the vertices. A mesh with a box of its own is never culled.
    Bounds LocalBounds() const;
    void SetLocalBounds(std::optional<Bounds> bounds) { m_fixedBounds = bounds; }
    bool HasOwnBounds() const { return m_fixedBounds.has_value(); }

private:
    void BuildGrid();
    void BuildDisc();
    void AddShapeVertex(Vec2 uv);

    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    std::optional<Bounds> m_fixedBounds;

    MeshShape m_shape = MeshShape::NONE;
    Vec2 m_size{1.0f, 1.0f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2Int m_segments{1, 1};
};
