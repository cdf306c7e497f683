/*
 * Wrappers that let callers name a layer by its enum and convert it to the integer the engine
 * setters take.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "foundation/scene/Layers.h"

namespace ExtensionsLayer {

inline void SetLayer(Ref<SceneObject> object, Layers::LayerIds layer) { object->SetLayer(Layers::ToInt(layer)); }

inline void SetSortingLayer(Ref<Renderer> renderer, Layers::SortingLayerIds layer) {
    renderer->SetSortingLayerId(Layers::ToInt(layer));
}

}  // namespace ExtensionsLayer
