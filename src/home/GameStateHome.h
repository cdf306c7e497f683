#pragma once

#include "game/states/GameStateBase.h"

/// The home screen over the aquarium, with its own machine of sub-states. Its exit must be safe without an entry: the first switch of the game exits it.
// PENDING: the sub-states, the aquarium and the home screen.
class GameStateHome : public GameStateBase {
public:
    static constexpr const char* ID = "HOME";

    std::string GetId() const override { return ID; }
    /// Also tells the offers of the frame, so that the clam reports when it has become ready.
    void UpdateState() override;
};
