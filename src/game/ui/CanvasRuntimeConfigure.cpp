/*
 * Applies the described layer and order to the canvas once, at start; later changes to these
 * fields are not passed on.
 */
#include "game/ui/CanvasRuntimeConfigure.h"

#include "engine/canvas/Canvas.h"

REGISTER_TYPE(CanvasRuntimeConfigure);

void CanvasRuntimeConfigure::Describe(Fields& fields) {
    fields("m_canvas", m_canvas);
    fields("m_layerName", m_layerName);
    fields("m_orderInLayer", m_orderInLayer);
}

void CanvasRuntimeConfigure::OnStart() {
    if (!m_canvas) return;
    m_canvas->SetSortingLayerName(m_layerName);
    m_canvas->SetSortingOrder(m_orderInLayer);
}
