/*
 * Maps league ranks, card rarities and aquarium placements to the text system. GetLeagueName
 * returns finished text, while both ToLocalisationTerm overloads return a term that the caller
 * still has to localise. A value without a term is logged and answered with "GAME/ERROR".
 */
#include "ui/localisation/TermDefines.h"

#include "engine/core/EnumNames.h"
#include "ui/localisation/StringTable.h"

std::string TermDefines::GetLeagueName(int rank) { return StringTable::Localise(RANK_TABLE + std::to_string(rank)); }

std::string TermDefines::ToLocalisationTerm(ItemDistribution rarity) {
    switch (rarity) {
        case ItemDistribution::COMMON: return CARD_COMMON;
        case ItemDistribution::SEASONAL: return CARD_SEASONAL;
        // These three share one term, so callers cannot tell them apart by the result.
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
        default: Log::Error("Unknown AquariumPlacementType Type {}", EnumName(placement)); return "GAME/ERROR";
    }
}
