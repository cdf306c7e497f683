/*
 * Moves one falling morsel and plays its sounds and bursts. The game that threw it calls `Init`
 * once, then `UpdateFood` each frame. A touch on an arm goes back to that game, which answers with
 * `Eaten` or `Spoiled`.
 */
#include "minigames/food/MinigameFood.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "minigames/IMinigameFoodEater.h"
#include "ui/audio/Sound.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameFood);
REGISTER_TYPE(MinigameFoodArm);

void MinigameFood::Describe(Fields& fields) {
    fields("m_type", m_type);
    fields("m_particleColour", m_particleColour);
}

void MinigameFoodArm::Describe(Fields& fields) { fields("m_eatType", m_eatType); }

void MinigameFood::Init(IMinigameFoodEater* eater, Vec2 speed, float gravity) {
    m_parent = eater;
    m_speed = Vec3(speed, 0);
    m_gravity = gravity;
}

// Speed changes before position, so a frame already moves at its new speed. From -1 with gravity 5
// and a step of 0.1 s, speed becomes -1.5 and the food drops 0.15.
void MinigameFood::UpdateFood() {
    const float dt = Time::Delta();
    m_speed.y -= m_gravity * dt;
    Owner()->SetPosition(Owner()->Position() + m_speed * dt);
}

void MinigameFood::DoParticleBurst() {
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("mg3Eat", Owner()->Position()))
        burst->SetStartColour(m_particleColour);
}

void MinigameFood::DoParticleDie() {
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("mg3Fail", Owner()->Position()))
        burst->SetStartColour(m_particleColour);
}

void MinigameFood::Eaten(int score) {
    // The last argument rises by a twelfth per point: 1.3 at a score of 6, 1.8 at 12.
    Sound::Play("hackyTap", 0.5f, 0.8f + std::min(static_cast<float>(score) / 12.0f, 36.0f));
    Sound::Play("dropQuiet", 1);
    Sound::Play("smallPointsCollect", 1);
    DoParticleBurst();
    Destroy(Owner());
}

// The object isn't destroyed here; it stays with its game until `BurstAll` removes it.
void MinigameFood::Spoiled() {
    Game::Particles()->Spawn("mg3Fail", Owner()->Position());
    DoParticleDie();
}

// The list is taken by value so that it lives on through the waits, whatever the caller does with
// its own.
Sequence MinigameFood::BurstAll(std::vector<Ref<MinigameFood>> foods) {
    for (const Ref<MinigameFood>& food : foods) {
        if (!food) continue;
        food->DoParticleBurst();
        Destroy(food->Owner());
        Sound::Play("dropQuiet", 1);
        Sound::Play("smallPointsCollect", 1);
        co_await Seconds(0.1f);
    }
}

// Colliders without an arm are ignored, as is a touch before `Init`. `EatFood` may destroy this
// food, so nothing should use it after the call.
void MinigameFood::OnTriggerEnter(Ref<Collider2D> other) {
    if (!other || !m_parent) return;
    if (const Ref<MinigameFoodArm> arm = other->Owner()->GetComponent<MinigameFoodArm>())
        m_parent->EatFood(arm.Get(), this);
}
