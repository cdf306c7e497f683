/*
 * Writes a strength and a dampening value into the vertex colours of a mesh that stirs the water.
 * The setters for strength, dampening and mesh change a value and raise a flag; the next Update
 * that sees it recolours, so several changes in one frame cost one upload. Init has to come first,
 * since it finds the renderer and the starting scale that the other methods use.
 */
#include "world/fluid/FluidVelocityBrush.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"

REGISTER_TYPE(FluidVelocityBrush);

void FluidVelocityBrush::Describe(Fields& fields) {
    fields("m_strength", m_strength);
    fields("m_dampen", m_dampen);
    fields("m_sortingLayer", m_sortingLayer);
}

void FluidVelocityBrush::Init() {
    m_meshFilter = GetComponent<MeshRenderer>();
    if (m_meshFilter) {
        if (m_meshFilter->SharedMesh()) m_colors.resize(size_t(m_meshFilter->SharedMesh()->VertexCount()));
        m_meshFilter->SetSortingLayerName(m_sortingLayer);
    }
    m_transform = Owner();
    m_initialScale = Owner()->LocalScale().x;
    m_updateMeshColours = true;
}

void FluidVelocityBrush::Update() {
    if (m_updateMeshColours) SetMeshColours();
}

void FluidVelocityBrush::SetMeshColours() {
    if (!m_meshFilter) return;
    if (m_meshFilter->SharedMesh()) m_colors.resize(size_t(m_meshFilter->SharedMesh()->VertexCount()));
    std::ranges::fill(m_colors, Color32{uint8_t(m_strength), uint8_t(m_dampen), 0, 0});
    // The colours are this brush's own, so the mesh it shares with other brushes stays as it is.
    m_meshFilter->OwnMesh()->SetColors(m_colors);
    m_updateMeshColours = false;
}

void FluidVelocityBrush::SetBrushType(Fluid::VelocityBrushType type) {
    const Ref<Game> game = Game::Instance();
    if (!m_meshFilter || !game || !Game::Fluid()) return;
    const Ref<Mesh> mesh = Game::Fluid()->GetBrush(type);
    // A brush that already shares this mesh keeps its colours, and no recolouring is queued.
    if (mesh == m_meshFilter->SharedMesh()) return;
    m_meshFilter->SetSharedMesh(mesh);
    m_colors.resize(mesh ? size_t(mesh->VertexCount()) : 0);
    m_updateMeshColours = true;
}

void FluidVelocityBrush::SetStrength(int value) {
    m_strength = std::clamp(value, 0, 255);
    m_updateMeshColours = true;
}

void FluidVelocityBrush::SetDampening(int value) {
    m_dampen = std::clamp(value, 0, 255);
    m_updateMeshColours = true;
}

// Scales from the size taken at Init, not the current one, so calls don't compound: from 2, a
// factor of 3 gives 6 each time.
void FluidVelocityBrush::SetScale(float factor) { Owner()->SetLocalScale(m_initialScale * factor); }
