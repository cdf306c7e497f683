/*
 * Keeps the sorting and material settings that renderers share, and enters each in the scene
 * renderer's list while it is enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"

Renderer::Renderer() : m_serial(SceneRenderer::NextSerial()) {}

Renderer::~Renderer() { SceneRenderer::Remove(*this); }

void Renderer::Describe(Fields& fields) {
    m_sorting.Describe(fields);
    fields("m_material", m_material);
    fields("m_maskInteraction", m_maskInteraction);
}

Bounds Renderer::WorldBounds() const { return {Owner()->Position(), {}}; }

void Renderer::SetSharedMaterial(Ref<Material> material) {
    // Given its own copy, the renderer keeps it: the reset below would destroy the very material
    // that m_material had just been set to.
    if (m_ownMaterial && material == m_ownMaterial.get()) return;
    m_material = material;
    m_ownMaterial.reset();
}

Ref<Material> Renderer::OwnMaterial() {
    if (!m_ownMaterial) m_ownMaterial = ActiveMaterial().Copy();
    return m_ownMaterial.get();
}

const Material& Renderer::DefaultMaterial() { return Material::Default(); }

void Renderer::OnEnabled() { SceneRenderer::Add(*this); }
void Renderer::OnDisabled() { SceneRenderer::Remove(*this); }
