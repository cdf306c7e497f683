#include "game/states/GameStateResults.h"

REGISTER_TYPE(GameStateResults);
