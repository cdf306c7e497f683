/*
 * Copies the authored layer name and order to the renderers on its own object once, so a renderer
 * added after the start is not touched.
 */
#include "foundation/scene/SortingLayer.h"

#include "engine/render/Renderer.h"

REGISTER_TYPE(SortingLayer);

void SortingLayer::Describe(Fields& fields) {
    fields("m_layer", m_layer);
    fields("m_sortingOrder", m_sortingOrder);
}

void SortingLayer::OnStart() {
    for (const Ref<Renderer>& renderer : Owner()->GetComponents<Renderer>()) {
        renderer->SetSortingLayerName(m_layer);
        renderer->SetSortingOrder(m_sortingOrder);
    }
}
