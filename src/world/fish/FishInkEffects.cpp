/*
 * Works out how strongly and widely a fish inks and stirs the water, and hands the numbers to its
 * two brushes. `Fish::UpdateEffects` asks the current movement mode, which scales the template's
 * values by stretch or speed, or takes fixed ones. The flag that `SetFluidEffects` leaves on the
 * mode then picks the ink set that receives the strength.
 */
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

constexpr int INK_SET_A = 0;  ///< The fish's own colours.
constexpr int INK_SET_B = 1;  ///< The shared set, at reduced strength.

/// A blend of a template's range by `t`, the int truncated toward zero.
int Blend(int min, int max, float t) { return ExtensionsFloat::ToInt(static_cast<float>(min) + t * (max - min)); }
float Blend(float min, float max, float t) { return min + t * (max - min); }

/// Strengths scale from zero, sizes from their minimum.
Fish::FishInkEffects FromZero(const FishTemplate& tpl, float t) {
    return {ExtensionsFloat::ToInt(t * tpl.MaxInkStrength()), Blend(tpl.MinInkScale(), tpl.MaxInkScale(), t),
            ExtensionsFloat::ToInt(t * tpl.MaxVelocityStrength()),
            Blend(tpl.MinVelocityScale(), tpl.MaxVelocityScale(), t)};
}

}  // namespace

Fish::FishInkEffects Fish::MovementBase::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    return {tpl.MaxInkStrength(), tpl.MaxInkScale(), tpl.MaxVelocityStrength(), tpl.MaxVelocityScale()};
}

Fish::FishInkEffects Fish::MovementPlaying::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    // The stretch of the fish's own root, which template set-up leaves at one.
    const Vec3 scale = m_fish.Transform()->LocalScale();
    // An unstretched fish has ratio 1, a fifth of the way from 0.75 to 2, so s is 0.2. A zero x
    // scale counts as ratio 0 and avoids the division.
    const float s = ExtensionsFloat::Map(scale.x != 0.0f ? scale.y / scale.x : 0.0f, 0.75f, 2.0f, 0.0f, 1.0f);
    return {Blend(tpl.MinInkStrength(), tpl.MaxInkStrength(), s), Blend(tpl.MinInkScale(), tpl.MaxInkScale(), s),
            Blend(tpl.MinVelocityStrength(), tpl.MaxVelocityStrength(), s),
            Blend(tpl.MinVelocityScale(), tpl.MaxVelocityScale(), s)};
}

Fish::FishInkEffects Fish::MovementAquarium::UpdateEffects() {
    const Vec3 v = m_fish.Velocity3();
    // Grows with the square of speed: 5 gives 0.25, and from about 5.5 the cap of 0.3 holds.
    return FromZero(*m_template, std::min(Math::SqrLength(v) / 100.0f, 0.3f));
}

Fish::FishInkEffects Fish::MovementControlled::UpdateEffects() {
    const Vec3 v = m_fish.Velocity3();
    // Speed 15 gives 225 / 300 = 0.75; full strength comes at about 17.3.
    return FromZero(*m_template, std::min(Math::SqrLength(v) / 300.0f, 1.0f));
}

Fish::FishInkEffects Fish::MovementPrize::UpdateEffects() {
    const FishTemplate& tpl = *m_template;
    return {tpl.MaxInkStrength(), tpl.MaxInkScale(), 0, 0.0f};
}

void Fish::MovementBase::SetFluidEffects(bool on) {
    if (on && m_template) {
        if (const auto fluid = Game::Instance() ? Game::Fluid() : nullptr) {
            fluid->SetInkGradient(m_template->InkColor(), INK_SET_A, 0.1f, true);
            fluid->SetInkDissapation(INK_SET_A, ::Fluid::INK_A_PLAY_DISSIPATION, 0.0f);
        }
    }
    // Set even when no gradient could be installed; switching off leaves the installed gradient in
    // place.
    m_showEffects = on;
}

void Fish::SetFluidEffects(bool on) {
    if (m_movement) m_movement->SetFluidEffects(on);
}

void Fish::UpdateEffects() {
    // The modes dereference the template unchecked, so this test must come first.
    if (!m_movement || !m_movement->m_template) return;
    const FishInkEffects e = m_movement->UpdateEffects();
    const bool own = m_movement->ShowEffects();
    if (m_inkBrush) {
        m_inkBrush->SetScale(e.inkScale);
        m_inkBrush->SetStrength(own ? e.inkStrength : 0, INK_SET_A);
        // One set always gets 0, so the fish never inks both: strength 200 goes to A as 200 or to
        // B as 80.
        m_inkBrush->SetStrength(own ? 0 : ExtensionsFloat::ToInt(static_cast<float>(e.inkStrength) * 0.4f), INK_SET_B);
    }
    // The flag plays no part here: a fish without its own ink still stirs the water.
    if (m_velocityBrush) {
        m_velocityBrush->SetStrength(e.velStrength);
        m_velocityBrush->SetScale(e.velScale);
    }
}
