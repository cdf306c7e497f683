/*
 * Builds, keeps and draws the quad mesh of an object's rectangle. `Mesh` calls the subclass's
 * `BuildMesh` and passes the result through the object's enabled mesh effects. The material is
 * handed over only in `Draw`, so a new one needs no rebuild.
 */
#include "engine/canvas/graphics/Graphic.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/HitArea.h"
#include "engine/canvas/graphics/MeshEffect.h"
#include "engine/render/Material.h"

REGISTER_TYPE(HitArea);

void Graphic::Describe(Fields& fields) {
    fields("m_color", m_color);
    fields("m_material", m_material);
    fields("m_raycastTarget", m_raycastTarget);
    fields("m_hitPadding", m_hitPadding);
}

// Called for its side effect: the object gets a rectangle if it had none.
void Graphic::OnCreated() { RectTransform(); }

Ref<RectTransform> Graphic::RectTransform() const {
    if (!m_rectTransform) m_rectTransform = ::RectTransform::Of(Owner());
    return m_rectTransform;
}

Rect Graphic::HitRect() const {
    const Rect rect = RectTransform()->Rect();
    return Rect::FromMinMax(rect.Min() - m_hitPadding, rect.Max() + m_hitPadding);
}

const QuadMesh& Graphic::Mesh() {
    const Rect rect = RectTransform()->Rect();
    // Comparing the rectangle here means that a resize needs no dirty mark.
    if (!m_meshDirty && rect == m_meshRect && !IsMeshStale()) return m_mesh;
    m_meshDirty = false;
    m_meshRect = rect;
    m_mesh.quads.clear();
    BuildMesh(m_mesh, rect);
    for (const Ref<MeshEffect>& effect : Owner()->GetComponents<MeshEffect>()) {
        if (effect->Enabled() && !m_mesh.quads.empty()) effect->ModifyMesh(m_mesh);
    }
    return m_mesh;
}

void Graphic::Draw(Batcher& batcher, float alpha) {
    if (m_color.a > 0) Mesh().Draw(batcher, Owner()->LocalToWorld(), m_material, alpha);
}
