/*
 * Shows one prize as an icon on a glow, with optional backing and badges, and animates its
 * arrival, tap and departure. Init must run first, since the size it records is what the tweens
 * and the pulse return to. Update pulses the orb only while no tween is running on it, so the two
 * never write the scale together.
 */
#include "aquarium/volcano/UIPrizeOrb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "game/Game.h"
#include "ui/audio/Sound.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIPrizeOrb);

void UIPrizeOrb::Describe(Fields& fields) {
    fields.Required("m_icon", m_icon);
    fields.Required("m_glow", m_glow);
    fields("m_backing", m_backing);
    fields("m_x2", m_x2);
    fields("m_x5", m_x5);
}

void UIPrizeOrb::Init() { m_originalScale = Owner()->LocalScale(); }

bool UIPrizeOrb::SetupOrb(Ref<SpriteRenderer> image, AnimType animation, bool isSmall, Color color, int slot,
                          bool isFish, bool isPowerup) {
    if (m_backing) m_backing->SetColor(color);
    if (m_x2) {
        m_x2->Owner()->SetActive(isSmall);
        m_x2->SetColor(color);
    }
    if (m_x5) {
        m_x5->Owner()->SetActive(isPowerup);
        m_x5->SetColor(color);
    }
    // The resting glow, which Update brightens from and returns to; the backing and badges take
    // the plain colour.
    m_originalColor = ExtensionsColor::GetGlowColor(color).WithAlpha(0.7f);
    m_glow->SetColor(m_originalColor);
    if (m_backing) m_backing->Owner()->SetActive(isFish);
    m_slot = slot;
    // Without an animation the orb's scale is left alone. DoAnimation is what brings back an orb
    // that DisappearOrb shrank to zero.
    if (animation != AnimType::NONE) DoAnimation(animation);
    if (image) {
        m_icon->SetSprite(image->Sprite());
        m_icon->Owner()->SetLocalScale(image->Owner()->LocalScale() * 0.5f);
        return true;
    }
    // Clears the last prize's picture so that it can't stay under a new slot's colours.
    m_icon->SetSprite(nullptr);
    m_icon->Owner()->SetLocalPosition(Vec3(0));
    m_icon->Owner()->SetLocalScale(1);
    return false;
}

void UIPrizeOrb::DoAnimation(AnimType animation) {
    Owner()->SetLocalScale(m_originalScale * (animation == AnimType::BIG ? 1.5f : 1.2f));
    Tween::Scale(Owner(), m_originalScale, 0.3f).Ease(EaseType::OUT_BOUNCE);
    if (Game::Instance() && Game::Particles()) {
        if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("prizeRefresh", Owner()->Position())) {
            burst->SetStartColour(Color::WHITE);
        }
    }
    Sound::Play("smallPointsCollect");
    Owner()->SetActive(true);
}

void UIPrizeOrb::Tap() {
    // A running tween would go on writing the scale over the press.
    Tween::CancelAll(Owner());
    Sound::Play("decoTapDefault");
    Owner()->SetLocalScale({0.9f, 0.9f, 1});
    Tween::Scale(Owner(), m_originalScale, 1).Ease(EaseType::OUT_ELASTIC).Overshoot(1.5f);
}

// Two tweens of 0.2 seconds run one after the other, so the pop comes about 0.4 seconds after the
// call.
void UIPrizeOrb::DisappearOrb() {
    const Ref<SceneObject> orb = Owner();
    Tween::Scale(orb, m_originalScale * 1.4f, 0.2f)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({this, [this, orb] {
                         Tween::Scale(orb, Vec3(0), 0.2f).Ease(EaseType::IN_CUBIC).OnComplete({this, &UIPrizeOrb::Pop});
                     }});
}

void UIPrizeOrb::Pop() {
    if (Game::Instance() && Game::Particles()) Game::Particles()->Spawn("disappear", Owner()->Position());
    Sound::Play("popSmall");
}

void UIPrizeOrb::Update() {
    const Vec3 scale = Owner()->LocalScale();
    // The test for zero keeps a vanished orb from being pulsed back to its full size.
    if (!Tween::IsTweening(Owner()) && scale.x != 0) {
        // A wave of brightness that runs along the row.
        const float a = std::max(std::sin(2 * Time::Now() - 0.5f * static_cast<float>(m_slot)), 0.5f) - 0.5f;
        // Here a runs from 0 to 0.5. At a sine of 0.9 it is 0.4, so the glow goes 40 percent of
        // the way to white and the scale gains 0.12. Each slot follows the one before by 0.5 / 2 =
        // 0.25 seconds.
        m_glow->SetColor(Math::Lerp(m_originalColor, Color::WHITE, a));
        Owner()->SetLocalScale({m_originalScale.x + 0.3f * a, m_originalScale.y + 0.3f * a, scale.z});
        return;
    }
    // A tween may cut a pulse short, so the resting glow is put back, and written only if it
    // differs.
    const Vec4 d = m_glow->GetColor().ToVec4() - m_originalColor.ToVec4();
    if (glm::dot(d, d) >= 1e-10f) m_glow->SetColor(m_originalColor);
}
