#pragma once

#include "game/states/GameStateBase.h"

#include "level/PowerupDefinition.h"

class Fish;
class Level;

/// The run: the fish swims up through the level until it dies.
// PENDING: the level, steering, scoring and the end of the run.
class GameStateNormalGame : public GameStateBase {
public:
    static constexpr const char* ID = "IN_GAME";

    std::string GetId() const override { return ID; }
    /// The machine passes the player's death here.
    void OnPlayerDie(Fish& fish);
    /// Which powerup the level may spawn now.
    PowerupDefinition GetValidPowerup();

    /// The level of the current run: one of the two.
    Ref<Level> m_level;
    /// Which powerups are running; the level and the pickups read them.
    // PENDING: set and cleared by collecting and ending powerups (the run state).
    bool m_frenzyPowerupActive = false;
    bool m_multiplierPowerupActive = false;
    bool m_shieldPowerupActive = false;
    bool m_magnetPowerupActive = false;
};
