#pragma once

/// What the player touched in the aquarium; the home state tells every fish of it.
// The home state (`GameStateHome::AquariumEventType`) names it; it lives here so that the fish need not include the
// home.
enum class AquariumEventType { TAP_EMPTY = 0, TAP_TERRAIN = 1, TAP_CLAM = 2, TAP_HERMEE = 3 };
