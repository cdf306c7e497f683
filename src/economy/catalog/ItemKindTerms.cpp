/*
 * Maps rarities and decoration placements to localisation terms through one switch for each enum,
 * logging an error for a value without a term.
 */
#include "economy/catalog/ItemKindTerms.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/TermDefines.h"

std::string TermDefines::ToLocalisationTerm(ItemDistribution rarity) {
    switch (rarity) {
        case ItemDistribution::COMMON: return CARD_COMMON;
        case ItemDistribution::SEASONAL: return CARD_SEASONAL;
        // These three rarities share one term, so the text alone cannot tell them apart.
        case ItemDistribution::RARE:
        case ItemDistribution::MINIGAME:
        case ItemDistribution::LEAGUE: return CARD_RARE;
        default: Log::Error("Unknown Rarity Type {}", EnumName(rarity)); return "GAME/ERROR";
    }
}

std::string TermDefines::ToLocalisationTerm(AquariumPlacementType placement) {
    switch (placement) {
        case AquariumPlacementType::SMALL: return AQ_PLACEMENT_SMALL;
        case AquariumPlacementType::LARGE: return AQ_PLACEMENT_LARGE;
        // LEAGUE and TOTAL both end up here, as neither has a placement term.
        default: Log::Error("Unknown AquariumPlacementType Type {}", EnumName(placement)); return "GAME/ERROR";
    }
}
