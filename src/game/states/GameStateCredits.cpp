#include "game/states/GameStateCredits.h"

REGISTER_TYPE(GameStateCredits);
