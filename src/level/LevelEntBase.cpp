/*
 * Holds an entity still for a start delay, then releases it at a stored velocity, and despawns it
 * once it drops below the view. SetMovement fills the delay and that velocity for
 * UpdateEntityFixed and PredictPosition to read. Initialize clears a pending delay, so SetMovement
 * has to come after it.
 */
#include "level/LevelEntBase.h"

#include <algorithm>

#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"

void LevelEntBase::Describe(Fields& fields) { EntityBase::Describe(fields); }

void LevelEntBase::UpdateEntityFixed() {
    if (m_startDelayTimer) {
        *m_startDelayTimer -= Time::Delta();
        if (*m_startDelayTimer <= 0) {
            SetVelocity(m_futureVelocity);
            m_startDelayTimer.reset();
        }
    }
    EntityBase::UpdateEntityFixed();
}

void LevelEntBase::Initialize() {
    EntityBase::Initialize();
    m_camera = Game::Instance() ? Game::Camera() : nullptr;
    m_cullHeight = 2 * Owner()->LocalScale().x;
    m_startDelayTimer.reset();
}

void LevelEntBase::DoLevelCulling() {
    if (!m_camera || !m_transform) return;
    const float bottom = m_camera->Position().y - 0.5f * m_camera->GetWorldSize().y;
    // With the camera at y 100, a view 20 high and a cull height of 4, the limit is 86.
    if (m_transform->Position().y >= bottom - m_cullHeight) return;
    OnLevelCulled();
    Despawn();
}

void LevelEntBase::SetMovement(float startDelay, Vec3 velocity) {
    if (startDelay > 0) {
        m_futureVelocity = velocity;
        m_startDelayTimer = startDelay;
        SetVelocity(Vec3(0));
    } else {
        SetVelocity(velocity);
    }
    // Turned by the argument, because the current velocity is zero during a delay.
    ExtensionsTransform::SetLocalRotZ(Owner(), ExtensionsVector::ToDegrees2D(velocity) + 90);
}

Vec3 LevelEntBase::PredictPosition(float seconds) const {
    const Vec3 here = Owner()->Position();
    if (!m_startDelayTimer) return here + Velocity3() * seconds;
    // Only time beyond the delay counts: with 2 seconds left to wait, 5 seconds ahead gives 3 of
    // travel and 1 second ahead gives none.
    return here + m_futureVelocity * std::max(seconds - *m_startDelayTimer, 0.0f);
}
