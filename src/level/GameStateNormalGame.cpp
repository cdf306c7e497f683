#include "level/GameStateNormalGame.h"

REGISTER_TYPE(GameStateNormalGame);

void GameStateNormalGame::OnPlayerDie(Fish&) {}

// PENDING: the run's powerup choice.
PowerupDefinition GameStateNormalGame::GetValidPowerup() { return PowerupDefinition::NONE; }
