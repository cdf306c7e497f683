#include "game/states/GameStateOptions.h"

REGISTER_TYPE(GameStateOptions);
