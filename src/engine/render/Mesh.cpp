/*
 * Keeps triangles as content or code gave them, or builds them from a shape once the fields are
 * loaded. Both builders add vertices through AddShapeVertex, which keeps positions and texture
 * coordinates in step.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Fields.h"

REGISTER_TYPE(Mesh);

void Mesh::Describe(Fields& fields) {
    fields("m_vertices", m_vertices);
    fields("m_uvs", m_uvs);
    fields("m_colors", m_colors);
    fields("m_triangles", m_triangles);
    fields("m_shape", m_shape);
    fields("m_size", m_size);
    fields("m_pivot", m_pivot);
    fields("m_segments", m_segments);
}

void Mesh::OnLoaded() {
    if (m_shape == MeshShape::NONE) return;
    // Colours are not cleared, so those listed in content still go to the built vertices by
    // number.
    m_vertices.clear();
    m_uvs.clear();
    m_triangles.clear();
    m_shape == MeshShape::GRID ? BuildGrid() : BuildDisc();
}

// The pivot is in texture coordinates: with size 2 and pivot 0.5, a coordinate of 1 lands at 1.
void Mesh::AddShapeVertex(Vec2 uv) {
    m_vertices.emplace_back((uv - m_pivot) * m_size, 0.0f);
    m_uvs.push_back(uv);
}

void Mesh::BuildGrid() {
    // At least one cell each way keeps the division below defined.
    const Vec2Int cells = glm::max(m_segments, 1);
    for (int y = 0; y <= cells.y; ++y) {
        for (int x = 0; x <= cells.x; ++x) {
            // Taken before the vertex is added, so here is its number. In a grid two cells wide,
            // vertex 0 has 3 above it, giving triangles 0, 1, 4 and 0, 4, 3.
            const int here = VertexCount(), above = here + cells.x + 1;
            AddShapeVertex(Vec2(x, y) / Vec2(cells));
            if (x == cells.x || y == cells.y) continue;
            m_triangles.insert(m_triangles.end(), {here, here + 1, above + 1, here, above + 1, above});
        }
    }
}

void Mesh::BuildDisc() {
    const int corners = std::max(m_segments.x, 3);
    AddShapeVertex({0.5f, 0.5f});
    for (int i = 0; i < corners; ++i) {
        const float angle = Math::TWO_PI * float(i) / float(corners);
        AddShapeVertex(0.5f + 0.5f * Vec2(-std::sin(angle), std::cos(angle)));
        // The remainder closes the ring: with three corners the last triangle is 0, 3, 1.
        m_triangles.insert(m_triangles.end(), {0, 1 + i, 1 + (i + 1) % corners});
    }
}

void Mesh::Clear() {
    m_vertices.clear();
    m_uvs.clear();
    m_colors.clear();
    m_triangles.clear();
}

void Mesh::SetColors(std::span<const Color32> colors) {
    m_colors.resize(colors.size());
    std::ranges::transform(colors, m_colors.begin(), &Color32::ToColor);
}

Bounds Mesh::LocalBounds() const {
    if (m_fixedBounds || m_vertices.empty()) return m_fixedBounds.value_or(Bounds());
    // Starts at a vertex, so that the origin is not drawn into the box.
    Bounds bounds{m_vertices.front(), {}};
    for (const Vec3& vertex : m_vertices) bounds.Encapsulate(vertex);
    return bounds;
}
