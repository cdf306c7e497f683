#pragma once

#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"
#include "foundation/scene/Layers.h"

namespace Orvex {

/// Puts the renderers of its object on a sorting layer when it starts.
class SortingLayer : public Component {
public:
    static constexpr int SORTING_LAYER_ID_DEFAULT = 0;

    void Describe(Fields& fields) override { m_place.Describe(fields, "m_layer"); }
    /// Has no effect once it has started.
    void SetLayer(Layers::SortingLayerIds layer) { m_place.SetLayerId(Layers::ToInt(layer)); }

protected:
    void OnStart() override;

private:
    SortingPlace m_place;
};

}  // namespace Orvex
