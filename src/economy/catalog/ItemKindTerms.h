#pragma once

#include <string>

#include "economy/catalog/ItemKinds.h"

// The game's terms for its item kinds, beside the kinds themselves; the rest of the game's terms are in
// game/TermDefines.h.
namespace TermDefines {

/// The card term of a rarity or a placement; "GAME/ERROR", with an error, for one that has none.
std::string ToLocalisationTerm(ItemDistribution rarity);
std::string ToLocalisationTerm(AquariumPlacementType placement);

}  // namespace TermDefines
