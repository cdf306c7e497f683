/*
 * Gives one bulb its look, its note and its movements. Init fixes its number, colour, size and
 * volume, and Grow then tweens the sprite's object between the small and the big pose. Pulse
 * starts the note and the flash and sets m_shakeTimer, which Update runs down as a sideways
 * wobble. Wobble and Shake both move the bulb's Owner around m_originalPos, while Grow works on
 * the object that holds the sprite.
 */
#include "minigames/memory/MemoryBulb.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "minigames/memory/MinigameMemory.h"
#include "ui/audio/Sound.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MemoryBulb);

namespace {
constexpr float PULSE_WOBBLE_TIME = 0.7f;
constexpr float SHAKE_MAGNITUDE = 0.5f;
}  // namespace

void MemoryBulb::Describe(Fields& fields) {
    MinigameTappable::Describe(fields);
    fields.Required("m_bulb", m_bulb);
    fields.Required("m_tappable", m_tappable);
}

// Ratios to the base note: 1.2 is a minor third, 1.33333 a fourth, 1.5 a fifth and 2 the octave.
// Other numbers get the base note.
float MemoryBulb::PitchOf(int bulbNumber) {
    switch (bulbNumber) {
        case 0: return 1.0f;
        case 1: return 1.2f;
        case 2: return 1.33333f;
        case 3: return 1.5f;
        case 4: return 2.0f;
        default: return 1.0f;
    }
}

// Steps of 0.4 from left to right. Bulb 2, the middle one of five, takes the default and sounds in
// the centre.
float MemoryBulb::PanOf(int bulbNumber) {
    switch (bulbNumber) {
        case 0: return -0.8f;
        case 1: return -0.4f;
        case 3: return 0.4f;
        case 4: return 0.8f;
        default: return 0;
    }
}

void MemoryBulb::OnCreated() {
    if (Owner()->IsTemplate()) return;
    m_originalPos = Owner()->LocalPosition();
    // Must be saved before Grow, because shrinking ends in ToBack, which restores this layer.
    m_originalSortingLayer = m_bulb->SortingLayerId();
    Grow(false, false);
}

void MemoryBulb::Init(MinigameMemory* parent, int id, bool startBig) {
    m_parent = parent;
    m_bulbNumber = id;
    m_tappable->OnTap = {this, &MemoryBulb::OnTapBulb};
    // Layer and colour are taken from the sprite as it stands, so Init must come before the bulb
    // grows to the front or flashes. Otherwise the front layer or a flash colour would become its
    // resting state.
    m_originalSortingLayer = m_bulb->SortingLayerId();
    m_baseColor = m_bulb->GetColor();
    // Neighbours alternate big and small; the big ones ring a little louder.
    const float size = ((id % 2 == 1) != startBig ? 1.0f : 0.8f) + Random::Range(0.0f, 0.2f);
    // A size of 0.8 gives volume 0.4 and 1.2 gives 0.8. A big bulb that draws 1.1 rings at 0.7 and
    // grows to 1.925.
    m_volume = ExtensionsFloat::Map(size, 0.8f, 1.2f, 0.4f, 0.8f);
    m_bigscale = size * BIG_SCALE;
    m_shakeTimer = 0;
}

void MemoryBulb::Grow(bool bigger, bool animate) {
    const Ref<SceneObject> sprite = m_bulb->Owner();
    // Drops what an earlier Grow left running, including its delayed layer change, which could
    // otherwise put a growing bulb at the back.
    Tween::CancelAll(sprite);
    const float scale = bigger ? m_bigscale : 1.0f;
    const float x = bigger ? BULB_OUT_POS : BULB_IN_POS;
    if (!animate) {
        sprite->SetLocalScale(scale);
        sprite->SetLocalPosition({x, sprite->LocalPosition().y, sprite->LocalPosition().z});
        bigger ? ToFront() : ToBack();
        return;
    }
    if (bigger) {
        Tween::Scale(sprite, Vec3(scale), 0.6f).Ease(EaseType::OUT_ELASTIC);
        Tween::MoveLocalX(sprite, x, 0.6f).Ease(EaseType::OUT_ELASTIC);
        Tween::DelayedCall(sprite, 0.12f, {this, &MemoryBulb::ToFront});
    } else {
        Tween::Scale(sprite, Vec3(scale), 0.4f).Ease(EaseType::IN_OUT_BACK);
        Tween::MoveLocalX(sprite, x, 0.4f).Ease(EaseType::IN_OUT_BACK);
        Tween::DelayedCall(sprite, 0.2f, {this, &MemoryBulb::ToBack});
    }
}

void MemoryBulb::ToFront() { m_bulb->SetSortingLayerName("ForegroundUI"); }
void MemoryBulb::ToBack() { m_bulb->SetSortingLayerId(m_originalSortingLayer); }

void MemoryBulb::OnTapBulb() {
    if (m_parent) m_parent->OnTapBulb(*this);
}

Sequence MemoryBulb::Pulse() {
    Tween::CancelAll(m_bulb);
    const SoundHandle voice = Sound::PlayAndRemember("rhodes", m_volume, PitchOf(m_bulbNumber));
    if (voice) voice.SetPan(PanOf(m_bulbNumber));
    if (const Ref<EntityParticle> glow = Game::Particles()->Spawn("mg2Pulse", m_bulb->Owner()->Position()))
        glow->SetStartColour(m_baseColor);
    // Runs from 1 to 0, so the bulb jumps to white and fades back to its base colour.
    Tween::Value(m_bulb, 1.0f, 0.0f, 0.5f, {this, &MemoryBulb::SetColor});
    m_shakeTimer = PULSE_WOBBLE_TIME;
    co_await Seconds(0.025f);
}

// Blends from the base colour at 0 to opaque white at 1: a red of 0.2 at progress 0.5 becomes 0.6.
void MemoryBulb::SetColor(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    m_bulb->SetColor(Color(m_baseColor.r + (1 - m_baseColor.r) * t, m_baseColor.g + (1 - m_baseColor.g) * t,
                           m_baseColor.b + (1 - m_baseColor.b) * t, m_baseColor.a + (1 - m_baseColor.a) * t));
}

void MemoryBulb::Update() {
    if (m_shakeTimer <= 0) return;
    m_shakeTimer -= Time::Delta();
    // Higher bulbs wobble faster, from 70 for bulb 0 to 140 for bulb 4.
    const float w = 70 + 70 * std::clamp(static_cast<float>(m_bulbNumber) / 4.0f, 0.0f, 1.0f);
    Vec3 pos = Owner()->LocalPosition();
    // The swing shrinks with the timer, from at most 0.049 units at 0.7 seconds. The last step
    // sets the exact home x, so no offset is left behind.
    pos.x = m_shakeTimer > 0 ? m_originalPos.x + m_shakeTimer * 0.07f * std::sin(m_shakeTimer * w) : m_originalPos.x;
    Owner()->SetLocalPosition(pos);
}

Sequence MemoryBulb::Shake() {
    float t = PULSE_WOBBLE_TIME;
    Game::Particles()->Spawn("mg2Fail", m_bulb->Owner()->Position());
    while (t > 0) {
        Vec2 direction(static_cast<float>(Random::Range(-1, 1)), static_cast<float>(Random::Range(-1, 1)));
        // A zero vector has no direction and normalizing it would divide by zero, so it is left as
        // it is.
        if (direction != Vec2(0)) direction = glm::normalize(direction);
        Owner()->SetLocalPosition(Vec3(m_originalPos + direction * SHAKE_MAGNITUDE * t, 0));
        t -= Time::Delta();
        co_await NextFrame();
    }
    // The loop ends on a small offset, so the bulb is put back home exactly.
    Owner()->SetLocalPosition(Vec3(m_originalPos, 0));
}
