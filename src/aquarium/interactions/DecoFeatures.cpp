/*
 * Turns a feature id into its position in IDS, which picks the display term and serves as the icon
 * number, so both arrays must keep one order.
 */
#include "aquarium/interactions/DecoFeatures.h"

#include <algorithm>

namespace DecoFeatures {

namespace {

int IndexOf(std::string_view featureId) {
    const auto found = std::ranges::find(IDS, featureId);
    return found == IDS.end() ? -1 : static_cast<int>(found - IDS.begin());
}

}  // namespace

std::string GetFeatureDisplayString(std::string_view featureId) {
    const int index = IndexOf(featureId);
    return index < 0 ? std::string() : std::string(DISPLAY_TERMS[static_cast<size_t>(index)]);
}

int GetIconNumber(std::string_view featureId) { return std::max(IndexOf(featureId), 0); }

}  // namespace DecoFeatures
