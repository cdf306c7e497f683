/*
 * Finds sorting layers by name or id in one table asset, loaded at the first lookup and let go by
 * a reset hook. The lookups all go through FindLayer, and the namespace's functions answer a miss
 * with the default layer's values, while the field codec reports it as an error. SortingPlace
 * stores the rank beside the id, so comparing places needs no lookup.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"

namespace {

constexpr const char* TABLE_NAME = "sortingLayers";

/// The data asset behind the table. Its first entry is the default layer.
class SortingLayerTable : public Asset {
public:
    struct Layer {
        std::string name;
        int id = 0;

        void Describe(Fields& fields) {
            fields.Required("name", name);
            fields("id", id);
        }
    };

    void Describe(Fields& fields) override { fields.Required("m_layers", m_layers); }

    const std::vector<Layer>& Layers() const { return m_layers; }

private:
    std::vector<Layer> m_layers;
};

using Layer = SortingLayerTable::Layer;

Ref<SortingLayerTable> s_table;
const ResetHook s_reset([] { s_table = nullptr; });

// Searches in order by the given member, so the first of any duplicates wins. The result points
// into the table's own vector and must not be kept past a reset. A load that yields null is tried
// again at the next call.
template <class Value, class Member>
const Layer* FindLayer(const Value& value, Member member) {
    if (!s_table) s_table = Resources::Load<SortingLayerTable>(TABLE_NAME);
    if (!s_table) return nullptr;
    const auto found = std::ranges::find(s_table->Layers(), value, member);
    return found != s_table->Layers().end() ? &*found : nullptr;
}

}  // namespace

REGISTER_TYPE(SortingLayerTable);

namespace SortingLayers {

int NameToId(std::string_view name) {
    const Layer* layer = FindLayer(name, &Layer::name);
    return layer ? layer->id : 0;
}

std::string IdToName(int id) {
    const Layer* layer = FindLayer(id, &Layer::id);
    return layer ? layer->name : "Default";
}

int Rank(int id) {
    const Layer* layer = FindLayer(id, &Layer::id);
    // The distance from the first entry is the rank: the third layer listed gives 2, whatever its
    // id.
    return layer ? int(layer - s_table->Layers().data()) : 0;
}

}  // namespace SortingLayers

void FieldCodec<SortingLayerField>::Read(SortingLayerField& value, const Json& json, FieldReader& reader) {
    const Layer* layer = FindLayer(json.AsString(), &Layer::name);
    if (!layer) return reader.Fail(fmt::format("{} is not a sorting layer", json.Dump()));
    value = {layer->id, SortingLayers::Rank(layer->id)};
}

Json FieldCodec<SortingLayerField>::Write(const SortingLayerField& value) { return SortingLayers::IdToName(value.id); }

void SortingPlace::Describe(Fields& fields, const char* layerKey, const char* orderKey) {
    fields(layerKey, m_layer);
    fields(orderKey, m_order);
}
