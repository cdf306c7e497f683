#include "aquarium/decorations/AquariumAsteroid.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "ui/audio/Sound.h"
#include "world/fluid/FluidVelocityBrush.h"

REGISTER_TYPE(AquariumAsteroid);

void AquariumAsteroid::Describe(Fields& fields) {
    fields("m_ink", m_ink);
    fields("m_velocity", m_velocity);
    fields("m_maxMoveAmount", m_maxMoveAmount);
}

void AquariumAsteroid::Init() {
    if (m_initialized) return;
    m_initialized = true;
    m_homePos = Owner()->LocalPosition().y;
    m_originalScale = Owner()->LocalScale();
    m_targetRotSpeed = m_rotSpeed = Random::Range(-0.15f, 0.15f);
    m_moveAmount = Random::Range(0.3f, 1.0f) * m_maxMoveAmount * 0.3f;
    m_moveSpeed = Random::Range(0.25f, 0.5f);
    m_phase = Random::Range(0.0f, 6.2832f);
    if (m_ink) m_ink->SetColor({0, 0, 0, 1});
}

void AquariumAsteroid::Show(bool show) {
    Tween::CancelAll(Owner());
    Tween::Scale(Owner(), show ? m_originalScale : Vec3(0), 0.5f).Ease(EaseType::IN_OUT_CUBIC);
}

void AquariumAsteroid::Appear() {
    Tween::CancelAll(Owner());
    Tween::Scale(Owner(), m_originalScale, 1).Ease(EaseType::OUT_ELASTIC);
}

void AquariumAsteroid::Spin(Vec2 tapPos) {
    m_targetRotSpeed = std::abs(m_targetRotSpeed) * (Owner()->Position().x >= tapPos.x ? 1.0f : -1.0f);
    m_rotSpeed += 3 * (m_targetRotSpeed >= 0 ? 1.0f : -1.0f);
    Sound::Play("aquariumRockTap");
    // The swirl turns the way the rock does, and each tap leaves the other of the two zone inks.
    if (m_velocity) {
        Vec3 scale = m_velocity->Owner()->LocalScale();
        scale.y = std::abs(scale.y) * (m_rotSpeed >= 0 ? 1.0f : -1.0f);
        m_velocity->Owner()->SetLocalScale(scale);
    }
    if (m_ink) {
        const Color was = m_ink->Color();
        m_ink->SetColor(was.g == 0 ? Color{0, 1, 0, was.a} : Color{0, 0, 1, was.a});
    }
}

void AquariumAsteroid::Update() {
    if (!m_initialized) Init();
    m_rotSpeed += (m_targetRotSpeed - m_rotSpeed) * std::min(1.0f, Time::Delta() * 1.5f);
    Owner()->Rotate({0, 0, m_rotSpeed * Time::Delta() * 60});
    if (m_ink) m_ink->SetColor(Math::Lerp(m_ink->Color(), Color{0, 0, 0, 1}, 0.1f));
    if (m_velocity) m_velocity->SetStrength(static_cast<int>(std::abs(m_rotSpeed) * 5));
    const float target = m_homePos + (m_inEditMode ? MAX_EDIT_HEIGHT * 0.25f : 0) +
                         m_moveAmount * std::sin(Time::Now() * m_moveSpeed + m_phase);
    Vec3 pos = Owner()->LocalPosition();
    pos.y += (target - pos.y) * std::min(1.0f, Time::Delta() * 3);
    Owner()->SetLocalPosition(pos);
}
