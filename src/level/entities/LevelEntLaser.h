#pragma once

#include <vector>

#include "level/EntityTemplated.h"
#include "level/generator/TemplateLaser.h"

/// A laser across the whole screen, riding with the camera: a warning bar grows for the template's warning time,
/// then its beams fire for a moment and it is gone.
class LevelEntLaser : public EntityTemplated<TemplateLaser> {
public:
    void Describe(Fields& fields) override;
    void UpdateEntity() override;

    bool Popped() const { return m_popped; }
    /// Seconds until the beams fire, before they have; then, until they go out.
    float Timer() const { return m_timer; }

protected:
    bool InitTemplate() override;

private:
    Ref<SceneObject> m_warning;
    std::vector<Ref<SceneObject>> m_beams;
    float m_beamTime = 0.01f;  ///< Seconds the beams stay on.
    float m_timer = 0;
    bool m_popped = false;
};
