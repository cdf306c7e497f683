#pragma once

#include "engine/scene/Component.h"

class Image;
class ParticleSystem;

/// The frenzy's glow over the HUD: it fades in to a pulsing blue, and out to nothing at its end.
class UIFrenzy : public Component {
public:
    void Describe(Fields& fields) override;
    void Activate();
    void Deactivate();
    void Hide();
    bool FadingOut() const { return m_fadingOut; }

protected:
    void Update() override;

private:
    Ref<Image> m_gradient;
    Ref<ParticleSystem> m_particles;
    float m_timer = 0;
    bool m_fadingOut = false;
};
