#pragma once

#include <vector>

#include "level/EntityTemplated.h"
#include "level/generator/TemplateSupernova.h"

class SpriteRenderer;

/// Beams fixed to the camera that wait, warm from black to a warning blue, flash white and deadly for a moment, and go
/// dark. A spent supernova stays, harmless, until the run's entities are cleared.
class LevelEntSupernova : public EntityTemplated<TemplateSupernova> {
public:
    enum class State { WAITING = 0, WARNING = 1, FIRING = 2, DONE = 3 };

    void Describe(Fields& fields) override;
    void UpdateEntity() override;
    /// It only moves sideways.
    void SetVelocity(Vec3 velocity) override;

    State CurrentState() const { return m_state; }
    Ref<SceneObject> Collision() const { return m_collision; }

protected:
    bool InitTemplate() override;

private:
    void SetBeamColours(Color colour);

    State m_state = State::WAITING;
    std::vector<Ref<SpriteRenderer>> m_beams;
    Ref<SceneObject> m_collision;
    float m_initialDelay = 2;  ///< Seconds.
    float m_warningTime = 3;
    float m_beamTime = 1.5f;
    float m_timer = 0;
};
