#include "level/GameStatePrize.h"

REGISTER_TYPE(GameStatePrize);
