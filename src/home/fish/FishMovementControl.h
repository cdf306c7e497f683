#pragma once

#include "home/GameStateHome.h"

/// The home fish population: a placeholder for every owned fish, at most six real fish spawned near the camera (twelve
/// in landscape), scattering and set formations.
// PENDING: the home fish population.
class GameStateHome::FishMovementControl {
public:
    explicit FishMovementControl(GameStateHome& parent) : m_parent(&parent) {}
    GameStateHome& Parent() const { return *m_parent; }

private:
    GameStateHome* m_parent;
};
