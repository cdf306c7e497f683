/*
 * Carries a small flyer with an optional trail across the tank on a sine wave. Show takes the
 * tank's bounds and may choose a new start, and UpdatePosition then moves it each frame and looks
 * every few seconds for whether it has left.
 */
#include "aquarium/visitors/Nimbrel.h"

#include <cmath>

#include "aquarium/Aquarium.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"

REGISTER_TYPE(Nimbrel);

namespace {
constexpr float RESET_CHECK = 5;
}  // namespace

void Nimbrel::Describe(Fields& fields) {
    fields("m_trail", m_trail);
    fields("m_minXSpeed", m_minXSpeed);
    fields("m_maxXSpeed", m_maxXSpeed);
    fields("m_sineStrngth", m_sineStrngth);
}

void Nimbrel::Init() {
    ResetPosAndVel();
    Hide();
}

void Nimbrel::Show() {
    if (const Ref<Aquarium> tank = Game::Instance() ? Game::Aquarium() : nullptr) m_aquariumBounds = tank->GetBounds();
    const float fromCamera =
        Game::Instance() && Game::Camera() ? std::abs(Owner()->Position().x - Game::Camera()->Position().x) : 0.0f;
    // One hidden 8 or more units from the camera carries on from where it was.
    if (!Owner()->ActiveSelf() && fromCamera < 8) ResetPosAndVel();
    Owner()->SetActive(true);
}

// The old position decides the side, so it must be read before it is overwritten. Anything short
// of the right edge, even mid-tank, starts again from the left.
void Nimbrel::ResetPosAndVel() {
    const float right = m_aquariumBounds.x + m_aquariumBounds.width;
    // It comes back in by the side it left.
    const bool fromRight = Owner()->Position().x >= right;
    Owner()->SetPosition({fromRight ? right : m_aquariumBounds.x, 3, 0});
    m_velocity = Random::Range(m_minXSpeed, m_maxXSpeed) * (fromRight ? -1.0f : 1.0f);
    const float scale = Random::Range(0.4f, 0.8f);
    Owner()->SetLocalScale(scale);
    // Keeps the trail in proportion: 0.56 at scale 0.4, 1.12 at 0.8.
    if (m_trail) m_trail->SetWidthMultiplier(1.4f * scale);
    m_rotSpeed = {0, 0, 0};
    m_resetTimer = RESET_CHECK;
}

void Nimbrel::UpdatePosition() {
    Vec3 at = Owner()->Position();
    at.x += m_velocity * Time::Delta();
    // The factor changes the pace only; the height stays between 2 and 6.
    at.y = 2 * std::sin(m_sineStrngth * Time::Now()) + 4;
    at.z = 0;
    Owner()->SetPosition(at);
    m_resetTimer -= Time::Delta();
    if (m_resetTimer > 0) return;
    if (!m_aquariumBounds.Contains(Vec2(at))) ResetPosAndVel();
    // Restarts the wait whether or not it was moved.
    m_resetTimer = RESET_CHECK;
}
