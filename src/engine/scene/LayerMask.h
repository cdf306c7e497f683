#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

/// A set of layers. Content writes a list of layer names, or "all".
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0}; }
    constexpr bool Has(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

DECLARE_FIELD_CODEC(LayerMask);

/// The names of the 32 layers and the tags that content may use, from the data asset "layers":
/// {"type": "LayerTable", "layers": {"Default": 0, ...}, "tags": [...]}.
namespace LayerNames {

/// -1 for a name that is not in the table.
int Find(std::string_view name);
std::string NameOf(int layer);
bool IsTag(std::string_view tag);

}  // namespace LayerNames
