/*
 * Plays one timed sequence from wait to warning to firing to done, with a single timer that counts
 * down in the update. A change of state happens there when the timer has run out, and it recolours
 * the beams. The collision object is on only while the beams fire. InitTemplate puts state,
 * colour, collision and timer back to the start.
 */
#include "level/entities/LevelEntSupernova.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/camera/GameCamera.h"
#include "level/entities/LevelWorld.h"

REGISTER_TYPE(LevelEntSupernova);

void LevelEntSupernova::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields("m_beams", m_beams);
    fields.Required("m_collision", m_collision);
    fields("m_initialDelay", m_initialDelay);
    fields("m_warningTime", m_warningTime);
    fields("m_beamTime", m_beamTime);
}

bool LevelEntSupernova::InitTemplate() {
    SetVelocity(Vec3(0));
    if (const Ref<GameCamera> camera = LevelWorld::Camera()) Owner()->SetParent(camera->Owner(), true);
    SetBeamColours(Color(0, 0, 0, 1));
    Owner()->SetRotation(glm::identity<Quat>());
    m_state = State::WAITING;
    m_collision->SetActive(false);
    m_timer = m_initialDelay;
    return true;
}

void LevelEntSupernova::SetBeamColours(Color colour) {
    for (const Ref<SpriteRenderer>& beam : m_beams) {
        // A tint still running would paint over the new colour on its next step.
        Tween::CancelAll(beam);
        beam->SetColor(colour);
    }
}

void LevelEntSupernova::SetVelocity(Vec3 velocity) {
    EntityTemplated::SetVelocity(velocity);
    // Cleared after the base call, so that no vertical part stored there survives.
    m_velocity.y = 0;
}

void LevelEntSupernova::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    switch (m_state) {
        case State::WAITING:
            // The timer is tested before it is lowered. With the default times the collision goes
            // on about 5 seconds after the set-up and off at about 6.5.
            if (m_timer > 0) break;
            m_state = State::WARNING;
            m_timer = m_warningTime;
            for (const Ref<SpriteRenderer>& beam : m_beams) {
                Tween::Tint(beam, Color(0.1f, 0.2f, 0.5f, 1), m_warningTime).Ease(EaseType::IN_QUAD);
            }
            break;
        case State::WARNING:
            if (m_timer > 0) break;
            m_state = State::FIRING;
            m_timer = m_beamTime;
            SetBeamColours(Color(1, 1, 1, 1));
            for (const Ref<SpriteRenderer>& beam : m_beams) {
                Tween::Tint(beam, Color(0.6f, 0.8f, 1, 1), m_beamTime).Ease(EaseType::OUT_QUAD);
            }
            m_collision->SetActive(true);
            break;
        case State::FIRING:
            if (m_timer > 0) break;
            m_state = State::DONE;
            SetBeamColours(Color(0, 0, 0, 1));
            m_collision->SetActive(false);
            break;
        case State::DONE: break;
    }
    m_timer -= Time::Delta();
}
