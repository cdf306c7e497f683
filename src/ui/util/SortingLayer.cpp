/*
 * On start, gives each renderer of its own object the layer and order held in `m_place`.
 */
#include "ui/util/SortingLayer.h"

#include "engine/render/Renderer.h"

REGISTER_TYPE(Orvex::SortingLayer);

void Orvex::SortingLayer::OnStart() {
    for (const Ref<Renderer>& renderer : Owner()->GetComponents<Renderer>()) {
        renderer->SetSortingLayerId(m_place.LayerId());
        renderer->SetSortingOrder(m_place.Order());
    }
}
