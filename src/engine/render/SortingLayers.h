#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

/// The sorting layers from back to front, as the data asset "sortingLayers" lists them. Id 0 is "Default".
namespace SortingLayers {
/// 0 for an unknown name.
int NameToId(std::string_view name);
std::string IdToName(int id);
/// The layer's place from the back. An unknown id counts as the default layer.
int Rank(int id);
}  // namespace SortingLayers

/// A sorting layer as a field. Content names it, and a name that is not in the table is an error.
struct SortingLayerField {
    int id = 0;
    int rank = 0;
};
DECLARE_FIELD_CODEC(SortingLayerField);

/// A place in the drawing order: a sorting layer, and an order within it where higher is further in front.
class SortingPlace {
public:
    void Describe(Fields& fields, const char* layerKey = "m_sortingLayer", const char* orderKey = "m_sortingOrder");

    int LayerId() const { return m_layer.id; }
    void SetLayerId(int id) { m_layer = {id, SortingLayers::Rank(id)}; }
    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    /// Grows from back to front.
    int64_t Key() const { return (int64_t(m_layer.rank) << 32) + m_order; }

private:
    SortingLayerField m_layer;
    int m_order = 0;
};
