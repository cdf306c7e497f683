#pragma once

/// What the player touched in the aquarium; the home state tells every fish of it.
// PENDING: the home state (GameStateHome), whose type this is; it lives here so the fish can hear of taps before then.
enum class AquariumEventType { TAP_EMPTY = 0, TAP_TERRAIN = 1, TAP_CLAM = 2, TAP_HERMEE = 3 };
