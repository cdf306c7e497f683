/*
 * Shows either a shared mesh or a private copy, the copy taking precedence wherever ActiveMesh is
 * asked. Draw moves every vertex to world space on the CPU and writes it into the batcher's
 * memory, with the material's placement and the tint already worked in. A mesh that is one flat
 * picture is also described to the batcher as a corner and two edges.
 */
#include "engine/render/MeshRenderer.h"

#include <optional>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

REGISTER_TYPE(MeshRenderer);

namespace {

/// Where a mesh lays its texture, when it is one flat picture over a parallelogram: four corners holding the
/// texture's corners in the order of a grid of one cell, as "meshes/quad" does.
struct LaidFlat {
    Vec3 corner, across, up;
};

std::optional<LaidFlat> LaysFlat(const Mesh& mesh) {
    const std::vector<Vec3>& at = mesh.Vertices();
    const std::vector<Vec2>& uvs = mesh.Uvs();
    if (at.size() != 4 || uvs.size() != 4) return std::nullopt;
    // Compared exactly, and in this order: bottom left, bottom right, top left, top right, as a
    // grid of one cell numbers them.
    if (uvs[0] != Vec2(0, 0) || uvs[1] != Vec2(1, 0) || uvs[2] != Vec2(0, 1) || uvs[3] != Vec2(1, 1)) {
        return std::nullopt;
    }
    LaidFlat laid{at[0], at[1] - at[0], at[2] - at[0]};
    // The fourth corner closes the parallelogram, give or take rounding, so that every triangle lays the texture alike.
    const float slack = 1e-4f * (Math::Length(laid.across) + Math::Length(laid.up));
    // The slack grows with the edges: a unit square allows 0.0002.
    if (Math::Length(at[3] - (laid.corner + laid.across + laid.up)) > slack) return std::nullopt;
    return laid;
}

}  // namespace

// Defined here, where Mesh is complete, because the unique_ptr has to be able to delete it.
MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_mesh", m_mesh);
    fields("m_color", m_color);
}

void MeshRenderer::SetSharedMesh(Ref<Mesh> mesh) {
    // Handing back the renderer's own mesh must change nothing: going on would destroy the very
    // mesh that m_mesh had just been pointed at.
    if (m_ownMesh && mesh == m_ownMesh.get()) return;
    m_mesh = mesh;
    m_ownMesh.reset();
}

Ref<Mesh> MeshRenderer::OwnMesh() {
    // Copied once, so later changes to the shared mesh do not reach it.
    if (!m_ownMesh) m_ownMesh = m_mesh ? std::make_unique<Mesh>(*m_mesh) : std::make_unique<Mesh>();
    return m_ownMesh.get();
}

Bounds MeshRenderer::WorldBounds() const {
    return TransformBounds(Owner()->LocalToWorld(), ActiveMesh() ? ActiveMesh()->LocalBounds() : Bounds());
}

// Also false when there is no mesh.
bool MeshRenderer::GeometryKeepsToBounds() const { return ActiveMesh() && !ActiveMesh()->HasOwnBounds(); }

void MeshRenderer::Draw(Batcher& batcher) {
    const Mesh* mesh = ActiveMesh();
    if (!mesh || mesh->Triangles().empty()) return;

    const Material& material = ActiveMaterial();
    const Rect place = material.MainUv();
    const Mat4 toWorld = Owner()->LocalToWorld();
    batcher.Use(&material);
    if (const std::optional<LaidFlat> laid = LaysFlat(*mesh)) {
        // The corner has a w of 1 and takes the object's translation; the edges are directions,
        // and their 0 leaves it out.
        batcher.LaysMainTexture(toWorld * Vec4(laid->corner, 1.0f), toWorld * Vec4(laid->across, 0.0f),
                                toWorld * Vec4(laid->up, 0.0f), place);
    }
    const std::span<Vertex> vertices = batcher.AddTriangles(mesh->VertexCount(), mesh->Triangles());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 local = mesh->Vertices()[i];
        // The lists may be shorter than the vertices, so each index is checked before it is used.
        const Vec2 uv = i < mesh->Uvs().size() ? mesh->Uvs()[i] : Vec2();
        // The texture coordinate is mapped into the material's place: with a minimum of 0.5 and a
        // size of 0.25, 1 becomes 0.75. The params keep the coordinate as it was.
        vertices[i] = {.position = toWorld * Vec4(local, 1.0f),
                       .uv = place.Min() + uv * place.Size(),
                       .color = PackColor(i < mesh->Colors().size() ? mesh->Colors()[i] * m_color : m_color),
                       .params = Vec4(uv, Vec2(local))};
    }
}
