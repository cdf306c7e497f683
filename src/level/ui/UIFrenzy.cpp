/*
 * Colours the frenzy's glow from one timer, which Activate and Deactivate restart for the fade in
 * and the fade out.
 */
#include "level/ui/UIFrenzy.h"

#include <cmath>

#include "engine/canvas/graphics/Image.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

REGISTER_TYPE(UIFrenzy);

void UIFrenzy::Describe(Fields& fields) {
    fields.Required("m_gradient", m_gradient);
    fields("m_particles", m_particles);
}

void UIFrenzy::Activate() {
    // Drops a Hide still waiting from an earlier Deactivate, which would switch off the new glow.
    Tween::CancelAll(this);
    m_timer = 0;
    m_fadingOut = false;
    Owner()->SetActive(true);
    if (m_particles) m_particles->Play();
    m_gradient->SetColor(Color::WHITE);
}

void UIFrenzy::Deactivate() {
    m_timer = 0;
    m_fadingOut = true;
    if (m_particles) m_particles->Stop();
    Tween::DelayedCall(this, 1.0f, {this, &UIFrenzy::Hide});
}

void UIFrenzy::Hide() { Owner()->SetActive(false); }

void UIFrenzy::Update() {
    const float t = Math::Clamp01(m_timer);
    float whole = 0;
    const float p = 1 - std::abs(std::modf(Time::Now(), &whole) - 0.5f);
    if (!m_fadingOut) {
        m_gradient->SetColor(Color(0, 1 - 0.8f * t, 1, 1 + (p - 1) * t));
    } else {
        // Begins at (0, 0.2, 1, p), the colour a finished fade in rests at, so there is no jump.
        m_gradient->SetColor(Color(0, 0.2f - 0.2f * t, 1 - t, p + (1 - p) * t));
    }
    m_timer += Time::Delta();
}
