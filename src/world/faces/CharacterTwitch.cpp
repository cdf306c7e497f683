/*
 * Describes an authored twitch and plays it. StartTwitch draws random values once and stores them
 * in the control, and ApplyTwitch then spends them frame by frame, so a running twitch keeps its
 * force and torque.
 */
#include "world/faces/CharacterTwitch.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "world/faces/CharacterTwitchControl.h"

REGISTER_TYPE(CharacterTwitch);

void CharacterTwitch::Describe(Fields& fields) {
    fields("m_forceDirection", m_forceDirection);
    fields("m_forceStrength", m_forceStrength);
    fields("m_flipAlternateTwitches", m_flipAlternateTwitches);
    fields("m_forcePeriod", m_forcePeriod);
    fields("m_torque", m_torque);
    fields("m_flipAlternateTorque", m_flipAlternateTorque);
    fields("m_syncTorque", m_syncTorque);
    fields("m_torquePeriod", m_torquePeriod);
    fields("m_playTime", m_playTime);
    fields("m_chance", m_chance);
}

bool CharacterTwitchControl::StartTwitch(const CharacterTwitch* twitch) {
    if (!twitch) return false;
    m_force =
        ExtensionsFloat::DegreesToVector(twitch->m_forceDirection.GetValue()) * twitch->m_forceStrength.GetValue();
    if (twitch->m_flipAlternateTwitches) {
        // The flag starts false, so the first flipping twitch is mirrored, the second plays as
        // drawn, and so on. Only x changes sign; the vertical push stays.
        if (!m_lastWasFlipped) m_force.x = -m_force.x;
        m_lastWasFlipped = !m_lastWasFlipped;
    }
    m_forcePeriod = twitch->m_forcePeriod.GetValue();
    m_torque = twitch->m_torque.GetValue();
    if (twitch->m_flipAlternateTorque) {
        if (!m_lastTorqueFlipped) m_torque = -m_torque;
        // Torque either alternates strictly or, without the flag, gets a random sign.
        m_lastTorqueFlipped = !m_lastTorqueFlipped;
    } else if (Random::Value() >= 0.5f) {
        m_torque = -m_torque;
    }
    // Reuses the period already drawn, so that push and spin end on the same frame.
    m_torquePeriod = twitch->m_syncTorque ? m_forcePeriod : twitch->m_torquePeriod.GetValue();
    m_playTime = twitch->m_playTime.GetValue();
    m_timer = 0.0f;
    return true;
}

void CharacterTwitchControl::ApplyTwitch(Ref<Rigidbody2D> body) {
    if (m_timer >= m_playTime) return;
    // Time runs on even without a body, so IsComplete still becomes true.
    m_timer += Time::Delta();
    if (!body) return;
    if (m_timer < m_forcePeriod) body->AddForce(m_force);
    if (m_timer < m_torquePeriod) body->AddTorque(m_torque);
}
