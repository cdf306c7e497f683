#pragma once

#include "game/states/GameStateBase.h"

/// The results of a run: the score, the shells brought home and the zone reached.
// PENDING: the results screen, the zone photo and the awards.
class GameStateResults : public GameStateBase {
public:
    static constexpr const char* ID = "RESULTS";

    std::string GetId() const override { return ID; }
};
