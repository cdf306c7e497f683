/*
 * Launches a pellet and steps it with its own simple physics. InitTemplate copies the look and
 * collider radius from the template; Init then gives the throw velocity and sets m_init, without
 * which UpdateEntity skips the movement. Consume despawns the pellet, and IsConsumed reads that
 * same spawned state, so there is no separate eaten flag to keep in step.
 */
#include "level/entities/LevelEntFood.h"

#include <cmath>

#include "aquarium/Aquarium.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "game/Game.h"
#include "level/entities/LevelWorld.h"
#include "level/entities/SpriteLook.h"
#include "ui/audio/Sound.h"
#include "world/fluid/Fluid.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LevelEntFood);

void LevelEntFood::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields.Required("m_collider", m_collider);
    fields("m_atRest", m_atRest);
}

bool LevelEntFood::InitTemplate() {
    SetupSpriteRenderer(true);
    SetupCollider();
    return true;
}

void LevelEntFood::Init(float velocityX, float velocityY) {
    SetVelocity({velocityX, velocityY, 0});
    m_init = true;
    Owner()->SetLocalScale(m_template->Owner()->LocalScale());
}

void LevelEntFood::SetupSpriteRenderer(bool resetRotation) {
    SpriteLook::Copy(*m_spriteRenderer, m_template->SpriteRenderer(), false, resetRotation);
}

void LevelEntFood::SetupCollider() {
    if (const Ref<CircleCollider2D> source = m_template->Collider()) m_collider->SetRadius(source->Radius());
}

void LevelEntFood::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    if (m_init && !m_atRest) UpdateMovement();
}

void LevelEntFood::UpdateMovement() {
    const float dt = Time::Delta();
    const Ref<SceneObject> self = Owner();
    // A second step by the velocity: a pellet travels twice its velocity a second.
    self->SetPosition(self->Position() + m_velocity * dt);
    if (Game::Instance() && Game::Fluid()) {
        const Vec2 current = Game::Fluid()->GetFluidVelocity(self->Position2D());
        // Half the current is added once a frame and the factors below keep 88% once a frame, so
        // in a steady current of 1 the sideways speed settles near 3.7.
        m_velocity += Vec3(current, 0) * 0.5f;
    }
    m_velocity.x *= 0.88f;
    m_velocity.y = (m_velocity.y - 6 * dt) * 0.88f;
    m_velocity.z *= 0.88f;
    if (const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr) {
        const float ground = aquarium->GroundLevel();
        if (self->Position().y < ground) {
            // A pellet falling slower than 1 just stops where it is. A faster one is put back on
            // the ground and bounces with 80% of its speed, so -2 becomes 1.6.
            if (std::abs(m_velocity.y) < 1 && m_velocity.y < 0) {
                m_velocity.y = 0;
            } else {
                self->SetPosition({self->Position().x, ground, self->Position().z});
                m_velocity.y *= -0.8f;
            }
        }
    }
    const float facing = ExtensionsFloat::Wrap(self->LocalEulerAngles().z, -180, 180);
    // Taking off 90 degrees turns a direction into a rotation: a heading of 90 becomes 0.
    const float heading = ExtensionsFloat::Wrap(ExtensionsVector::ToDegrees(Vec2(m_velocity)) - 90, -180, 180);
    ExtensionsTransform::SetLocalRotZ(self, ExtensionsFloat::DampToTarget(facing, heading, 0.9f, dt * 0.2f));
}

bool LevelEntFood::Consume() {
    // A second fish that reaches the same pellet gets false, with no sound or particle.
    if (!IsSpawned()) return false;
    Sound::Play(m_template->CollectSound(), 1, 1);
    // Must be read while the pellet is still spawned, because the particle is placed after it has
    // gone.
    const Vec3 at = Owner()->Position();
    Despawn();
    const Ref<ParticleManager> particles = LevelWorld::Particles();
    if (particles && m_template->ParticleConsumed()) particles->Spawn(m_template->ParticleConsumed(), at);
    return true;
}
