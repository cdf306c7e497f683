/*
 * Shifts a mesh's texture offset on each update, at an authored speed or one set in code. A mesh
 * without a material is dropped at the start, which turns the updates into no-ops.
 */
#include "foundation/scene/UVScroll.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

REGISTER_TYPE(UVScroll);

void UVScroll::Describe(Fields& fields) {
    fields("m_mesh", m_mesh);
    fields("m_scrollSpeed", m_scrollSpeed);
    fields("m_scaledDeltaTime", m_scaledDeltaTime);
}

void UVScroll::SetScrollSpeed(Vec2 speed) {
    // One factor scales both axes, so the scroll keeps its line: (2, 1) may become (1, 0.5) or
    // (-1, -0.5).
    m_scrollSpeed = speed * Random::Range(0.5f, 1.0f);
    if (Random::Value() > 0.5f) m_scrollSpeed = -m_scrollSpeed;
}

void UVScroll::OnStart() {
    if (m_mesh && m_mesh->SharedMaterial()) return;
    Log::Error("UV Scroll {} has no main texture", Name());
    m_mesh = nullptr;
}

void UVScroll::Update() {
    if (!m_mesh || Math::SqrLength(m_scrollSpeed) < 1e-10f) return;
    const Ref<Material> material = m_mesh->OwnMaterial();
    const Vec2 offset =
        material->TextureOffset() + m_scrollSpeed * (m_scaledDeltaTime ? Time::Delta() : Time::UnscaledDelta());
    // Keeps just the fraction, so that the offset cannot grow until it loses precision: 1.25
    // becomes 0.25, and -1.25 becomes -0.25.
    material->SetTextureOffset(offset - glm::trunc(offset));
}
