/*
 * Sums eased waves into a position and a rotation for a given time. Each wave turns time into
 * progress, which its base class turns into an offset.
 */
#include "foundation/motion/EasedPeriodicMovement.h"

#include "engine/core/Fields.h"

namespace Orvex {

void PeriodicMovement::Wave::Describe(Fields& fields) {
    PeriodicWave::Describe(fields);
    fields("m_ease", m_ease);
    fields("m_easeOvershoot", m_easeOvershoot);
    fields("m_optionsFlags", m_optionsFlags);
}

float PeriodicMovement::Wave::GetFinalProg(float time, float periodOffset) const {
    // A period of 0 would divide by zero, so such a wave has a progress of 0.
    if (m_period == 0.0f) return 0.0f;
    // Offsets count in whole periods: 0.25 shifts by a quarter.
    return AnimationUtils::GetSteppedProgress(time / m_period + m_periodOffset + periodOffset, m_steps,
                                              m_stepTransition, m_ease, m_optionsFlags, m_easeOvershoot);
}

void PeriodicMovement::Describe(Fields& fields) { fields("m_waves", m_waves); }

PeriodicMovement::Pose PeriodicMovement::GetOffset(float time, float periodOffset) const {
    Pose pose;
    for (const Wave& wave : m_waves)
        (wave.IsPositional() ? pose.position : pose.rotation) += wave.GetOffset(time, periodOffset);
    return pose;
}

}  // namespace Orvex
