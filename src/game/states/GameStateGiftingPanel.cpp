#include "game/states/GameStateGiftingPanel.h"

REGISTER_TYPE(GameStateGiftingPanel);
