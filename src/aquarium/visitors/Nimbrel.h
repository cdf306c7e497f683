#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class TrailRenderer;

/// A little star-flyer from another of our games that bobs across the home aquarium now and then with a trail
/// behind it. A tap on it asks whether to visit.
class Nimbrel : public Component, public IAquariumTappable {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Show();
    void Hide() { Owner()->SetActive(false); }
    /// Back in from the side it left by.
    void ResetPosAndVel();
    void UpdatePosition();
    void UpdateRotation() {}
    float Velocity() const { return m_velocity; }

protected:
    void Update() override { UpdatePosition(); }

private:
    Ref<TrailRenderer> m_trail;
    Vec3 m_rotSpeed{0};  ///< Drawn, never applied.
    float m_velocity = 0;
    Rect m_aquariumBounds{};
    float m_resetTimer = 0;
    float m_minXSpeed = 0.4f, m_maxXSpeed = 0.7f;
    float m_sineStrngth = 0.3f;  ///< How fast it bobs.
};
