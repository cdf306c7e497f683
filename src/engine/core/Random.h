#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

/// The game's shared random generator. Draw in separate statements: the order in which arguments are evaluated is the
/// compiler's choice, and the same seed has to give the same game.
namespace Random {

using State = std::array<uint32_t, 4>;

void Seed(int seed);
State GetState();
void SetState(const State& state);

/// 0..1, both ends possible.
float Value();
/// Both ends possible, in either order.
float Range(float min, float max);
/// `max` is never drawn; an empty range gives `min`.
int Range(int min, int max);
Vec2 InsideUnitCircle();

}  // namespace Random
