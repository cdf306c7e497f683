/*
 * Plays a nudge along its curve. `StartNudge` copies the parameters, so the caller's need not
 * outlive the call; having them marks a nudge as running, until `Clear` drops them.
 */
#include "foundation/camera/CameraNudge.h"

#include "engine/core/Fields.h"

void CameraNudgeParams::Describe(Fields& fields) {
    fields("m_magnitude", m_magnitude);
    fields("m_period", m_period);
    fields("m_curve", m_curve);
}

void CameraNudge::StartNudge(Vec2 dir, const CameraNudgeParams* param, float magModifier) {
    if (!param) return;
    m_totalTimer = 0.0f;
    m_direction = Math::Normalized(dir);
    m_params = *param;
    m_magModifier = magModifier;
}

void CameraNudge::UpdateNudge(float dt) {
    if (!m_params) return;
    m_totalTimer += dt;
    // Checked before the division, so a period of 0 ends at once.
    if (m_totalTimer >= m_params->m_period) return Clear();
    const float push = m_params->m_curve.Evaluate(m_totalTimer / m_params->m_period);
    m_offset = m_direction * push * m_params->m_magnitude * m_magModifier;
}

void CameraNudge::Clear() {
    m_params.reset();
    m_offset = {};
}
