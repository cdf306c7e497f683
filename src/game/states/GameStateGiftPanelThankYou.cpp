#include "game/states/GameStateGiftPanelThankYou.h"

REGISTER_TYPE(GameStateGiftPanelThankYou);
