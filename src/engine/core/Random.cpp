#include "engine/core/Random.h"

#include "engine/core/ResetHook.h"

namespace {

constexpr Random::State LAUNCH_STATE = {123456789, 362436069, 521288629, 88675123};
Random::State s_state = LAUNCH_STATE;
// A program that launches the game again starts from the same draws, whatever the game before it drew.
const ResetHook s_reset([] { s_state = LAUNCH_STATE; }, ResetScope::SHUTDOWN);

/// Marsaglia's xorshift128.
uint32_t NextBits() {
    const uint32_t mixed = s_state[0] ^ s_state[0] << 11;
    s_state = {s_state[1], s_state[2], s_state[3], s_state[3] ^ s_state[3] >> 19 ^ mixed ^ mixed >> 8};
    return s_state[3];
}

template <class V>
V InsideUnitBall() {
    V point;
    do {
        for (int axis = 0; axis < V::length(); ++axis) point[axis] = Random::Range(-1.0f, 1.0f);
    } while (Math::SqrLength(point) > 1);
    return point;
}

}  // namespace

namespace Random {

void Seed(int seed) {
    // Each word is well mixed, so that neighbouring seeds do not begin with neighbouring draws.
    auto counter = static_cast<uint32_t>(seed);
    for (uint32_t& word : s_state) {
        word = counter += 0x9E3779B9u;
        word = (word ^ word >> 16) * 0x85EBCA6Bu;
        word = (word ^ word >> 13) * 0xC2B2AE35u;
        word ^= word >> 16;
    }
}

State GetState() { return s_state; }

void SetState(const State& state) {
    // The generator would never leave the all-zero state.
    if (state == State()) return Seed(0);
    s_state = state;
}

float Value() { return static_cast<float>(NextBits() >> 9) / 0x7FFFFF; }

float Range(float min, float max) {
    const float t = Value();
    return Math::Clamp(min * (1 - t) + max * t, std::fmin(min, max), std::fmax(min, max));
}

int Range(int min, int max) {
    if (min == max) return min;
    const int64_t span = int64_t{max} - min;
    const int64_t step = NextBits() % std::abs(span);
    return static_cast<int>(span > 0 ? min + step : min - step);
}

Vec2 InsideUnitCircle() { return InsideUnitBall<Vec2>(); }

}  // namespace Random
