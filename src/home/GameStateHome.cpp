#include "home/GameStateHome.h"

REGISTER_TYPE(GameStateHome);
