/*
 * Takes a prize pearl through an opening. Init stores the resting place once; InitOpenSequence
 * puts the pearl back there for each opening, and SetReward fills in what lies behind the front.
 * Revealing and concealing only fade that front, and the closing methods play effects, some of
 * them hiding the pearl as well. Meanwhile Update turns the distance moved since the last frame
 * into brush strengths.
 */
#include "aquarium/characters/ClamPearl.h"

#include <algorithm>

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "ui/text/ExtensionsStyledText.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(ClamPearl);

namespace {

using InkSet = Fluid::Ink::InkSet;

// Gives null without a game or particle manager, so a caller must test the result before using it.
Ref<EntityParticle> Spawn(const std::string& particle, Vec3 at) {
    return Game::Instance() && Game::Particles() ? Game::Particles()->Spawn(particle, at) : nullptr;
}

}  // namespace

void ClamPearl::Describe(Fields& fields) {
    fields("m_ink", m_ink);
    fields("m_velocity", m_velocity);
    fields.Required("m_frontSprite", m_frontSprite);
    fields("m_rewardImage", m_rewardImage);
    fields("m_rewardAmount", m_rewardAmount);
}

void ClamPearl::Init() {
    m_originalPos = Owner()->LocalPosition();
    Hide();
    // Taken here so that the first Update does not measure a leap from the origin.
    m_prevPos = Owner()->Position();
    m_initialized = true;
}

void ClamPearl::InitOpenSequence(int index) {
    m_index = index;
    Owner()->SetLocalPosition(Vec3(m_originalPos, 0));
    Owner()->SetLocalScale(ORIGINAL_SCALE);
    if (m_velocity) m_velocity->Init();
    if (m_ink) {
        m_ink->Init();
        m_ink->SetStrength(255, InkSet::C);
        m_ink->SetAddSubtract(50);
    }
    m_selected = false;
    SendToBack();
    // Undoes the see-through front that an earlier reveal may have left.
    m_frontSprite->SetColor(Color::WHITE);
    Owner()->SetActive(true);
}

void ClamPearl::SetSortingLayer(std::string_view layer) {
    if (const Ref<SortingGroup> group = GetComponent<SortingGroup>()) {
        group->SetSortingLayerName(layer);
    } else {
        m_frontSprite->SetSortingLayerName(layer);
    }
}

void ClamPearl::SendToBack() { SetSortingLayer("AquariumFront1"); }

void ClamPearl::BringToFront() { SetSortingLayer("FrontOfUI"); }

void ClamPearl::SetReward(const std::string& identifier, int amount) {
    // Kept even without a label, so that RewardText still answers.
    m_rewardText = std::to_string(amount);
    if (m_rewardAmount) {
        m_rewardAmount->SetText(m_rewardText);
        // Outlined in black, so that the amount reads through the pearl once it is revealed.
        ExtensionsStyledText::SetStyle(m_rewardAmount.Get(), ExtensionsStyledText::TextStyle::COLORED,
                                       Color{0, 0, 0, 1}, 0.4f);
    }
    if (m_rewardImage) {
        const Ref<UI> ui = Game::Instance() ? Game::Ui() : nullptr;
        m_rewardImage->SetSprite(ui ? ui->GetSpriteForCurrency(identifier) : nullptr);
    }
}

const std::string& ClamPearl::RewardText() const { return m_rewardText; }

void ClamPearl::RevealReward(float seconds) { Tween::Alpha(m_frontSprite, REVEALED_ALPHA, seconds); }

void ClamPearl::ConcealReward(float seconds) { Tween::Alpha(m_frontSprite, 1, seconds); }

void ClamPearl::SetSelected() {
    m_selected = true;
    if (const Ref<EntityParticle> burst = Spawn("pearlChoose", Owner()->Position()))
        burst->SetStartColour(Color::WHITE);
    Sound::Play("pearlSelect");
}

void ClamPearl::OpenAsSelected() {
    // The burst gets only a position, so the pearl can be hidden before it is spawned.
    Hide();
    Spawn("pearlOpen", Owner()->Position());
    Sound::Play("clamOpen");
    Sound::Play("pearlWin");
    if (Game::Instance()) Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::HEAVY);
}

void ClamPearl::RemoveNonSelected() {
    Spawn("pearlRejected", Owner()->Position());
    Sound::Play("verySmallSplash");
    Sound::Play("pearlDisappear");
    Hide();
}

// Unlike RemoveNonSelected, this makes no sound and leaves the pearl showing.
void ClamPearl::OpenAsNonSelected() { Spawn("pearlRejected", Owner()->Position()); }

void ClamPearl::Update() {
    if (!m_initialized) return;
    const Vec3 now = Owner()->Position();
    // A pearl that moves a quarter of a unit a frame or more pushes the water at full strength.
    const float a = std::min(4 * glm::distance(now, m_prevPos), 1.0f);
    // Runs from 15 at rest to 70 at full speed. A move of 0.125 gives a = 0.5, so 27.5 + 15 =
    // 42.5, cut to 42.
    if (m_velocity) m_velocity->SetStrength(static_cast<int>(a * 55 + 15));
    // The cast leaves three steps: 0 below a move of 0.125, 1 from there on, and 2 only when a
    // reaches 1.
    if (m_ink) m_ink->SetStrength(static_cast<int>(2 * a), InkSet::B);
    m_prevPos = now;
}
