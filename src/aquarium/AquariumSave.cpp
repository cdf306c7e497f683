/*
 * Names the stored fields of the aquarium's layout, nested: a save lists its placements, and each
 * placement lists the states of its interactions.
 */
#include "aquarium/AquariumSave.h"

#include "engine/core/Fields.h"

void AquariumInterationState::Describe(Fields& fields) {
    fields("startTime", startTime);
    fields("id", id);
}

void AquariumPlacementState::Describe(Fields& fields) {
    fields("id", id);
    fields("itemId", itemId);
    fields("iStates", iStates);
}

void AquariumSave::Describe(Fields& fields) {
    fields("placements", placements);
    fields("expansionLevel", expansionLevel);
    fields("displayedLeagueRank", displayedLeagueRank);
}
