#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/save/StateSaveBase.h"

/// How far one interaction of a placed decoration has matured: it began at `startTime`, whole seconds since the game
/// clock's epoch. A null id applies to every interaction of the decoration.
struct AquariumInterationState {
    void Describe(Fields& fields);

    int32_t startTime = 0;
    std::optional<std::string> id;
};

/// One placement of the saved layout and the owned item that stands on it.
struct AquariumPlacementState {
    void Describe(Fields& fields);

    std::string id;
    std::string itemId;
    std::vector<AquariumInterationState> iStates;
};

/// The aquarium's saved layout, under "AQUARIUM_LAYOUT" and inside the cloud record. The expansion level is written for
/// the record's sake only: the inventory decides the level on load.
struct AquariumSave : StateSaveBase {
    static constexpr const char* SAVE_KEY = "AQUARIUM_LAYOUT";

    void Describe(Fields& fields) override;

    std::vector<AquariumPlacementState> placements;
    int expansionLevel = 0;
    /// The highest league rank whose trophy stands in the league section; -1 for none.
    int displayedLeagueRank = -1;
};
