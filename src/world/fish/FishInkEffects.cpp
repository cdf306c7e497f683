#include "foundation/extensions/ExtensionsFloat.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidBrushes.h"
#include "game/Game.h"

namespace {

/// A blend of a template's range by `t`, the int truncated toward zero.
int Blend(int min, int max, float t) { return ExtensionsFloat::ToInt(static_cast<float>(min) + t * (max - min)); }
float Blend(float min, float max, float t) { return min + t * (max - min); }

/// Strengths scale from zero, sizes from their minimum.
Fish::FishInkEffects FromZero(const FishTemplate& tpl, float t) {
    return {ExtensionsFloat::ToInt(t * tpl.m_maxInkStrength), Blend(tpl.m_minInkScale, tpl.m_maxInkScale, t),
            ExtensionsFloat::ToInt(t * tpl.m_maxVelocityStrength),
            Blend(tpl.m_minVelocityScale, tpl.m_maxVelocityScale, t)};
}

}  // namespace

Fish::FishInkEffects Fish::MovementBase::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    return {tpl.m_maxInkStrength, tpl.m_maxInkScale, tpl.m_maxVelocityStrength, tpl.m_maxVelocityScale};
}

Fish::FishInkEffects Fish::MovementPlaying::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    // The stretch of the fish's own root, which template set-up leaves at one.
    const Vec3 scale = m_fish.Transform()->LocalScale();
    const float s = ExtensionsFloat::Map(scale.x != 0.0f ? scale.y / scale.x : 0.0f, 0.75f, 2.0f, 0.0f, 1.0f);
    return {Blend(tpl.m_minInkStrength, tpl.m_maxInkStrength, s), Blend(tpl.m_minInkScale, tpl.m_maxInkScale, s),
            Blend(tpl.m_minVelocityStrength, tpl.m_maxVelocityStrength, s),
            Blend(tpl.m_minVelocityScale, tpl.m_maxVelocityScale, s)};
}

Fish::FishInkEffects Fish::MovementAquarium::UpdateEffects() {
    const Vec3 v = m_fish.VelocityVec3();
    return FromZero(*m_template, std::min(Math::SqrLength(v) / 100.0f, 0.3f));
}

Fish::FishInkEffects Fish::MovementControlled::UpdateEffects() {
    const Vec3 v = m_fish.VelocityVec3();
    return FromZero(*m_template, std::min(Math::SqrLength(v) / 300.0f, 1.0f));
}

Fish::FishInkEffects Fish::MovementPrize::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    return {tpl.m_maxInkStrength, tpl.m_maxInkScale, 0, 0.0f};
}

void Fish::MovementBase::SetFluidEffects(bool on) {
    if (on && m_template) {
        if (const auto fluid = Game::Instance() ? Game::Fluid() : nullptr) {
            fluid->SetInkGradient(Fluid::Ink::InkSet::A, m_template->m_inkColor, 0.1f, true);
            fluid->SetInkDissapation(Fluid::Ink::InkSet::A, 0.01f, 0.0f);
        }
    }
    m_showEffects = on;
}

void Fish::SetFluidEffects(bool on) {
    if (m_movement) m_movement->SetFluidEffects(on);
}

void Fish::UpdateEffects() {
    if (!m_movement || !m_movement->m_template) return;
    const FishInkEffects e = m_movement->UpdateEffects();
    const bool own = m_movement->ShowEffects();
    if (m_inkBrush) {
        m_inkBrush->SetScale(e.inkScale);
        m_inkBrush->SetStrength(Fluid::Ink::InkSet::A, own ? e.inkStrength : 0);
        m_inkBrush->SetStrength(Fluid::Ink::InkSet::B,
                                own ? 0 : ExtensionsFloat::ToInt(static_cast<float>(e.inkStrength) * 0.4f));
    }
    if (m_velocityBrush) {
        m_velocityBrush->SetStrength(e.velStrength);
        m_velocityBrush->SetScale(e.velScale);
    }
}
