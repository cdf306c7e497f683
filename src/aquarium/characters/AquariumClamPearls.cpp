// The clam's prize: opening, presenting the pearls, the second pick's spin, and closing again.
#include <cmath>
#include <numbers>

#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/faces/CharacterFace.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

using State = AquariumClam::ClamState;
using Expr = AquariumClam::ClamExpressions;
using InkSet = Fluid::Ink::InkSet;

Vec2 Turned(Vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

void Spawn(const std::string& particle, Vec3 at) {
    if (Game::Instance() && Game::Particles()) Game::Particles()->Spawn(particle, at);
}

}  // namespace

Sequence AquariumClam::Open(bool presentPresentPearl) {
    m_state = State::ANIMATING;
    co_await TimeManager::GetWait(0.5f);
    Sound::Play("clamStretch");
    Tween::Scale(m_body, Vec3(1.1f, 0.9f, 1), 0.5f).Ease(EaseType::OUT_QUAD);
    SetExpression(Expr::STRAIN);
    co_await TimeManager::GetWait(0.75f);

    Tween::Scale(m_body, Vec3(1), 0.8f).Ease(EaseType::OUT_ELASTIC).Overshoot(12);
    Spawn("clamOpen", m_body->Position() + Vec3(0, 1.35f, 0));
    Sound::Play(m_soundOpen);
    ReleaseReadyParticle();
    if (presentPresentPearl && m_pearlPresent) {
        m_pearlPresent->InitOpenSequence(INDEX_MIDDLE_PEARL);
        for (const Ref<ClamPearl>& pearl : m_pearls) pearl->Hide();
    } else {
        if (m_pearlPresent) m_pearlPresent->Hide();
        for (int i = 0; i < GetNumPearls(); ++i) m_pearls[static_cast<size_t>(i)]->InitOpenSequence(i);
    }
    SetExpression(Expr::OPEN);
    if (m_topSpriteClosed) m_topSpriteClosed->Owner()->SetActive(false);
    m_topSpriteOpen->Owner()->SetActive(true);
    if (m_face && m_faceOpenTransform) {
        const Ref<SceneObject> face = m_face->Owner();
        face->SetLocalPosition(m_faceOpenTransform->LocalPosition());
        face->SetLocalRotation(m_faceOpenTransform->LocalRotation());
        face->SetLocalScale(m_faceOpenTransform->LocalScale());
    }
    if (m_bottomSprite) m_bottomSprite->SetSortingOrder(8);
    if (m_glasses) m_glasses->Owner()->SetActive(false);
    m_state = State::OPEN;
    co_await NextFrame();
}

float AquariumClam::PresentPearls(bool presentPresentPearl) {
    const Vec3 clam = Owner()->Position();
    const Vec3 big = ClamPearl::ORIGINAL_SCALE * Vec3(1.4f, 1.4f, 1);
    if (presentPresentPearl && m_pearlPresent) {
        Tween::Move(m_pearlPresent, clam + Vec3(m_pearlPositions[INDEX_MIDDLE_PEARL], 0), 1)
            .Ease(EaseType::IN_OUT_EXPO);
        Tween::Scale(m_pearlPresent, big, 1).Ease(EaseType::IN_OUT_EXPO);
    } else {
        for (int i = 0; i < GetNumPearls(); ++i) {
            const Ref<ClamPearl> pearl = m_pearls[static_cast<size_t>(i)];
            Tween::Move(pearl, clam + Vec3(m_pearlPositions[static_cast<size_t>(i)], 0), 1).Ease(EaseType::IN_OUT_EXPO);
            Tween::Scale(pearl, big, 1).Ease(EaseType::IN_OUT_EXPO).OnComplete({pearl.Get(), [pearl] {
                                                                                    if (pearl) pearl->BringToFront();
                                                                                }});
        }
    }
    Sound::Play("pearlWhoosh");
    return 1;
}

void AquariumClam::SetPearlRewards(const RewardList& rewards) {
    for (int i = 0; i < GetNumPearls() && i < rewards.GetNumRewards(); ++i) {
        const AwardRecord award = rewards.GetByIndex(i);
        m_pearls[static_cast<size_t>(i)]->SetReward(award.identifier, award.amount);
    }
}

std::vector<Ref<ClamPearl>> AquariumClam::UnpickedPearls() const {
    std::vector<Ref<ClamPearl>> unpicked;
    for (const Ref<ClamPearl>& pearl : m_pearls) {
        if (!pearl->Selected()) unpicked.push_back(pearl);
    }
    return unpicked;
}

float AquariumClam::RevealNonSelectedPearls(bool /*forced*/) {
    for (const Ref<ClamPearl>& pearl : UnpickedPearls()) pearl->RevealReward(0.6f);
    return 0.6f;
}

float AquariumClam::ConcealNonSelectedPearls() {
    for (const Ref<ClamPearl>& pearl : UnpickedPearls()) pearl->ConcealReward(0.6f);
    Sound::Play("pearlPrizeShow");
    return 0.6f;
}

Sequence AquariumClam::RemoveNonSelectedPearls() {
    for (const Ref<ClamPearl>& pearl : UnpickedPearls()) {
        pearl->RemoveNonSelected();
        co_await TimeManager::GetWait(0.2f);
    }
}

Sequence AquariumClam::CenterUnpickedPearls() {
    const std::vector<Ref<ClamPearl>> unpicked = UnpickedPearls();
    Sound::Play("pearlShuffle");
    for (size_t k = 0; k < unpicked.size() && k < m_pearlPositions2.size(); ++k) {
        Tween::MoveLocal(unpicked[k], Vec3(m_pearlPositions2[k], 0), 0.4f).Ease(EaseType::IN_OUT_CUBIC);
    }
    co_await TimeManager::GetWait(0.4f);
}

Sequence AquariumClam::ShuffleUnpickedPearls() {
    const std::vector<Ref<ClamPearl>> pearls = UnpickedPearls();
    if (pearls.size() != 2) {
        Logging::LogError("Aquarium Clam : Error, we don't have two pearls to shuffle");
        for (const Ref<SpriteRenderer>& ripple : m_rippleMakers) {
            if (ripple) ripple->Owner()->SetActive(false);
        }
        co_return;
    }
    // Seven and a half turns swap the two; seven bring them back.
    const float spinAngle = Random::Range(0.0f, 1.0f) < 0.5f ? 2700.0f : 2520.0f;
    const float spinTime = 2 + Random::Range(0.0f, 0.5f);
    const Vec2 centre = m_pearlPositions[INDEX_MIDDLE_PEARL];
    float counter = -1;
    Sound::Play("pearlSpinSparkle");
    for (const Ref<SpriteRenderer>& ripple : m_rippleMakers) {
        if (ripple) ripple->Owner()->SetActive(true);
    }
    for (const Ref<ClamPearl>& pearl : pearls) {
        if (!pearl->Ink()) continue;
        pearl->Ink()->SetStrength(0, InkSet::B);
        pearl->Ink()->SetStrength(0, InkSet::C);
    }
    float p = 0;
    while (p < 1) {
        p += Time::Delta() / spinTime;
        const float e = Easing::Evaluate(EaseType::IN_OUT_SINE, std::min(p, 1.0f));
        const float hump = 1 - std::abs((e - 0.5f) * 2);
        const float a = e * spinAngle;
        for (size_t k = 0; k < 2; ++k) {
            const Vec2 arm = Turned(m_pearlPositions2[k] - centre, a);
            pearls[k]->Owner()->SetLocalPosition(Vec3(centre + arm, 0));
            if (pearls[k]->Ink())
                pearls[k]->Ink()->SetStrength(static_cast<int>(hump * 255) - 30, k == 0 ? InkSet::C : InkSet::B);
            if (k < m_rippleMakers.size() && m_rippleMakers[k]) {
                m_rippleMakers[k]->Owner()->SetLocalPosition(
                    Vec3(centre + Turned(m_pearlPositions2[k] - centre, a + 90), 0));
                const float g = hump * 3 - 0.2f;
                m_rippleMakers[k]->SetColor({g, g, g, 1});
            }
        }
        if (e * 12 - counter > 1) {
            // Twelve clicks a spin, loudest and highest in the middle.
            const float d = std::min(std::abs(2 * p - 1), 1.0f);
            Sound::Play("pearlSpin", 0.7f - 0.4f * d, 2 - 1.25f * d);
            counter += 1;
        }
        co_await NextFrame();
    }
    for (const Ref<SpriteRenderer>& ripple : m_rippleMakers) {
        if (ripple) ripple->Owner()->SetActive(false);
    }
}

float AquariumClam::ShufflePearls(bool forceAllToMove) {
    std::array<int, 3> slot{};
    // The first pearl never stays where it is.
    if (Random::Range(0.0f, 1.0f) < 0.5f) {
        slot[0] = 1;
        if (forceAllToMove || Random::Range(0.0f, 1.0f) < 0.5f) {
            slot[1] = 2, slot[2] = 0;
        } else {
            slot[1] = 0, slot[2] = 2;
        }
    } else {
        slot[0] = 2;
        if (forceAllToMove || Random::Range(0.0f, 1.0f) < 0.5f) {
            slot[1] = 0, slot[2] = 1;
        } else {
            slot[1] = 1, slot[2] = 0;
        }
    }
    const Vec3 clam = Owner()->Position();
    for (size_t i = 0; i < m_pearls.size() && i < slot.size(); ++i) {
        Tween::Move(m_pearls[i], clam + Vec3(m_pearlPositions[static_cast<size_t>(slot[i])], 0), 0.15f)
            .Ease(EaseType::IN_OUT_CUBIC);
    }
    return 0.15f;
}

void AquariumClam::Close() {
    Sound::Play("clamStretch");
    Tween::Scale(m_body, Vec3(0.9f, 1.11f, 1), 0.6f)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({this, [this] {
                         Sound::Play("clamClose");
                         Tween::Scale(m_body, Vec3(1), 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
                         if (m_topSpriteClosed) m_topSpriteClosed->Owner()->SetActive(true);
                         m_topSpriteOpen->Owner()->SetActive(false);
                         if (m_face) {
                             const Ref<SceneObject> face = m_face->Owner();
                             face->SetLocalPosition(m_faceRestPosition);
                             face->SetLocalRotation(glm::identity<Quat>());
                             face->SetLocalScale(1);
                         }
                         if (m_bottomSprite) m_bottomSprite->SetSortingOrder(2);
                         if (m_glasses) m_glasses->Owner()->SetActive(true);
                         StopHop();
                         if (Game::Instance())
                             m_jumpAnimation = Game::Instance()->StartSequence(Jump(State::DEFAULT, false));
                         SetAwake(true);
                     }});
}
