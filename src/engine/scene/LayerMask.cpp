/*
 * Translates between layer names, layer numbers and masks, with a data asset as the source of
 * names. Each lookup goes through Table, which fetches the asset anew. Reading a mask uses the
 * names, whereas writing gives plain numbers, which reading accepts as well.
 */
#include "engine/scene/LayerMask.h"

#include <algorithm>

#include "engine/assets/Resources.h"

namespace {

class LayerTable : public Asset {
public:
    void Describe(Fields& fields) override {
        fields("layers", layers);
        fields("tags", tags);
    }

    std::map<std::string, int, std::less<>> layers;
    std::vector<std::string> tags;
};

const LayerTable& Table() {
    // Stands in when the asset does not load: names then give -1, numbers give "", and no tag is
    // known.
    static const LayerTable none;
    const Ref<LayerTable> table = Resources::Load<LayerTable>("layers");
    return table ? *table : none;
}

}  // namespace

REGISTER_TYPE(LayerTable);

namespace LayerNames {

int Find(std::string_view name) {
    const auto& layers = Table().layers;
    const auto found = layers.find(name);
    return found != layers.end() ? found->second : -1;
}

std::string NameOf(int layer) {
    // The map is ordered by name, so if two names share a number, the alphabetically first is
    // given.
    for (const auto& [name, index] : Table().layers) {
        if (index == layer) return name;
    }
    return "";
}

bool IsTag(std::string_view tag) { return std::ranges::count(Table().tags, tag) > 0; }

}  // namespace LayerNames

void FieldCodec<LayerMask>::Read(LayerMask& value, const Json& json, FieldReader& reader) {
    if (json.AsString() == "all") return void(value = LayerMask::All());
    if (!json.IsArray()) return reader.Fail("should be \"all\" or a list of layers");
    value = {};
    for (const Json& item : json.Items()) {
        const int layer = item.IsInteger() ? item.AsInt() : LayerNames::Find(item.AsString());
        if (layer < 0) reader.Fail(item.Dump() + " is not a layer");
        // A layer of -1 adds no bit.
        value = value | LayerMask::Of(layer);
    }
}

Json FieldCodec<LayerMask>::Write(const LayerMask& value) {
    Json json = Json::Array();
    // Bits 33 become [0, 5], and a full mask becomes all 32 numbers, not "all".
    for (int layer = 0; layer < 32; ++layer) {
        if (value.Has(layer)) json.Push(layer);
    }
    return json;
}
