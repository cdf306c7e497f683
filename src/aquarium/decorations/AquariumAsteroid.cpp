#include "aquarium/decorations/AquariumAsteroid.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "ui/audio/Sound.h"
#include "world/fluid/FluidVelocityBrush.h"

REGISTER_TYPE(AquariumAsteroid);

namespace {

Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }

}  // namespace

void AquariumAsteroid::Describe(Fields& fields) {
    fields("m_ink", m_ink);
    fields("m_velocity", m_velocity);
    fields("m_maxMoveAmount", m_maxMoveAmount);
}

void AquariumAsteroid::Init() {
    m_homePos = Owner()->LocalPosition().y;
    if (m_ink) m_ink->SetColor({0, 0, 0, 1});
    m_inEditMode = false;
    m_originalScale = Owner()->LocalScale();
    // Its paces come from a stream of its own, so that scrolling it in and out of view moves no other draw.
    m_random.Init(Random::Range(0, 1 << 30));
    m_initialized = true;
    PickPaces();
}

void AquariumAsteroid::OnEnabled() {
    if (!m_initialized) return;
    // Each time it comes into view it drifts and turns at a pace of its own.
    PickPaces();
    Owner()->SetLocalPosition(WithY(Owner()->LocalPosition(), TargetHeight()));
}

void AquariumAsteroid::PickPaces() {
    m_targetRotSpeed = m_rotSpeed = m_random.Range(-0.1f, 0.1f);
    m_moveAmount = m_random.Range(0.5f, m_maxMoveAmount);
    m_moveSpeed = m_random.Range(0.05f, 0.2f);
}

float AquariumAsteroid::TargetHeight() const {
    if (m_inEditMode) return std::min(m_homePos, MAX_EDIT_HEIGHT);
    return m_homePos + m_moveAmount * std::sin(Time::Now() * m_moveSpeed);
}

void AquariumAsteroid::SetVisible(bool visible) {
    Tween::CancelAll(Owner());
    Tween::Scale(Owner(), visible ? m_originalScale : Vec3(0), 0.5f).Ease(EaseType::IN_OUT_CUBIC);
}

void AquariumAsteroid::Appear(float duration) {
    Tween::Scale(Owner(), m_originalScale, duration).Ease(EaseType::OUT_ELASTIC);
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
    const float dt = Time::Delta();
    // Per frame at 60 Hz: the spin settles slowly, the ink and the height a tenth of the way.
    m_rotSpeed = ExtensionsFloat::DampToTarget(m_rotSpeed, m_targetRotSpeed, 0.98f, dt);
    Owner()->Rotate({0, 0, m_rotSpeed * dt * 60});
    if (m_ink) m_ink->SetColor(Math::Lerp(m_ink->Color(), Color{0, 0, 0, 1}, 1 - std::pow(0.9f, dt * 60)));
    if (m_velocity) m_velocity->SetStrength(static_cast<int>(std::abs(m_rotSpeed) * 5));
    const Vec3 pos = Owner()->LocalPosition();
    Owner()->SetLocalPosition(WithY(pos, ExtensionsFloat::DampToTarget(pos.y, TargetHeight(), 0.9f, dt)));
}
