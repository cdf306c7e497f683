#include "game/states/GameStateGiftingPanelInfo.h"

REGISTER_TYPE(GameStateGiftingPanelInfo);
