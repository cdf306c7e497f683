#include "engine/render/MeshRenderer.h"

#include "engine/render/Batcher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

REGISTER_TYPE(MeshRenderer);

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_mesh", m_mesh);
    fields("m_color", m_color);
}

void MeshRenderer::SetSharedMesh(Ref<Mesh> mesh) {
    if (m_ownMesh && mesh == m_ownMesh.get()) return;
    m_mesh = mesh;
    m_ownMesh.reset();
}

Ref<Mesh> MeshRenderer::OwnMesh() {
    if (!m_ownMesh) m_ownMesh = m_mesh ? std::make_unique<Mesh>(*m_mesh) : std::make_unique<Mesh>();
    return m_ownMesh.get();
}

Bounds MeshRenderer::WorldBounds() const {
    return TransformBounds(Owner()->LocalToWorld(), ActiveMesh() ? ActiveMesh()->LocalBounds() : Bounds());
}

bool MeshRenderer::GeometryKeepsToBounds() const { return ActiveMesh() && !ActiveMesh()->HasOwnBounds(); }

void MeshRenderer::Draw(Batcher& batcher) {
    const Mesh* mesh = ActiveMesh();
    if (!mesh || mesh->Triangles().empty()) return;

    const Material& material = ActiveMaterial();
    const Rect place = material.MainUv();
    const Mat4 toWorld = Owner()->LocalToWorld();
    batcher.Use(&material);
    const std::span<Vertex> vertices = batcher.AddTriangles(mesh->VertexCount(), mesh->Triangles());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 local = mesh->Vertices()[i];
        const Vec2 uv = i < mesh->Uvs().size() ? mesh->Uvs()[i] : Vec2();
        vertices[i] = {.position = toWorld * Vec4(local, 1.0f),
                       .uv = place.Min() + uv * place.Size(),
                       .color = PackColor(i < mesh->Colors().size() ? mesh->Colors()[i] * m_color : m_color),
                       .params = Vec4(uv, Vec2(local))};
    }
}
