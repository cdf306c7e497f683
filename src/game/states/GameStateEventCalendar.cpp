#include "game/states/GameStateEventCalendar.h"

REGISTER_TYPE(GameStateEventCalendar);
