#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/scene/Tinted.h"

class Mesh;

/// Holds a mesh and shows it with its material's texture. Shaders get the mesh's own texture coordinate, before
/// tiling and the atlas, as vParams.xy, and the local position as vParams.zw.
class MeshRenderer : public Renderer, public Tinted {
public:
    MeshRenderer();
    ~MeshRenderer() override;
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    Bounds WorldBounds() const override;
    /// Unless its mesh was given bounds of its own.
    bool GeometryKeepsToBounds() const override;

    /// The mesh that others may use too. Setting it drops the renderer's own copy.
    Ref<Mesh> SharedMesh() const { return m_mesh; }
    void SetSharedMesh(Ref<Mesh> mesh);
    /// A mesh that only this renderer shows, made at the first call: a copy of the shared one, or empty.
    Ref<Mesh> OwnMesh();

    /// Multiplies the vertex colours. Unlike a colour on the renderer's own material, it costs no draw call.
    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }

private:
    const Mesh* ActiveMesh() const { return m_ownMesh ? m_ownMesh.get() : m_mesh.Get(); }

    Ref<Mesh> m_mesh;
    std::unique_ptr<Mesh> m_ownMesh;
    Color m_color = Color::WHITE;
};
