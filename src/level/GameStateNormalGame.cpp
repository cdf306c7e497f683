#include "level/GameStateNormalGame.h"

REGISTER_TYPE(GameStateNormalGame);

void GameStateNormalGame::OnPlayerDie(Fish&) {}
