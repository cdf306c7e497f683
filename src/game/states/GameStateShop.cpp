#include "game/states/GameStateShop.h"

REGISTER_TYPE(GameStateShop);
