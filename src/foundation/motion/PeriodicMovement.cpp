/*
 * Computes each wave's progress within its period, shapes it by steps and flags, and sums the
 * resulting offsets.
 */
#include "foundation/motion/PeriodicMovement.h"

REGISTER_TYPE(PeriodicMovement);

void PeriodicMovement::Wave::Describe(Fields& fields) {
    PeriodicWave::Describe(fields);
    fields("m_centered", m_centered);
    fields("m_flipFlopped", m_flipFlopped);
}

float PeriodicMovement::Wave::GetFinalProg(float time) const {
    if (m_period == 0.0f) return 0.0f;
    float prog = time / m_period + m_periodOffset;
    if (prog > 1.0f) prog = std::fmod(prog, 1.0f);

    const auto steps = static_cast<float>(std::max(m_steps, 1));
    const float passed = std::trunc(prog * steps);
    const bool isMoving = m_stepTransition > 0.0f && (prog - passed / steps) * steps < m_stepTransition;
    // After the moving part of a step, progress is held at the step's end. With 4 steps and a
    // transition of 0.5, 0.3 stays as it is, but 0.4 becomes 0.5.
    if (!isMoving) prog = passed + 1.0f > steps ? 0.0f : (passed + 1.0f) / steps;

    // Rises from 0 to 1 by mid-period, then falls back.
    if (m_flipFlopped) prog = (0.5f - std::abs(prog - 0.5f)) * 2.0f;
    return m_centered ? prog - 0.5f : prog;
}

void PeriodicMovement::Describe(Fields& fields) { fields("m_waves", m_waves); }

Vec2 PeriodicMovement::GetOffset(float time, float& rotation) const {
    Vec2 position, turn;
    for (const Wave& wave : m_waves) (wave.IsPositional() ? position : turn) += wave.GetOffset(time);
    rotation = turn.x;
    return position;
}
