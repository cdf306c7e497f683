#pragma once

#include "engine/scene/Component.h"

/// Starts the minigames from their decorations and keeps their best scores.
// PENDING: the minigames.
class MinigameManager : public Component {};
