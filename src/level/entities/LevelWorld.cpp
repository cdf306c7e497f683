/*
 * Answers questions about the surroundings from the running game if there is one, else from the
 * parts kept in s_scene. The choice is made anew on each call, so a game that starts later takes
 * over at once. The derived answers go through these same accessors and turn a missing object into
 * a neutral value.
 */
#include "level/entities/LevelWorld.h"

#include "engine/core/ResetHook.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/particles/ParticleManager.h"

namespace LevelWorld {

namespace {
SceneParts s_scene;
// Lets go of the registered parts on a reset, so that references to one scene are not carried into
// the next.
const ResetHook s_reset([] { s_scene = {}; });
}  // namespace

// Replaces the whole set: a part left null here also clears the one given before.
void UseInScene(SceneParts parts) { s_scene = parts; }

Ref<EntityManager> Entities() { return Game::Instance() ? Game::Entities() : s_scene.entities; }

Ref<ParticleManager> Particles() { return Game::Instance() ? Game::Particles() : s_scene.particles; }

Ref<GameCamera> Camera() { return Game::Instance() ? Game::Camera() : s_scene.camera; }

Vec2 CameraPosition() {
    const Ref<GameCamera> camera = Camera();
    return camera ? camera->Position() : Vec2(0);
}

Ref<::Level> Level() { return Game::Instance() ? Game::Level() : nullptr; }

Ref<MissionManager> Missions() { return Game::Instance() ? Game::Missions() : nullptr; }

Ref<GameStateMachine> State() { return Game::Instance() ? Game::State() : s_scene.state; }

bool IsNormalMode() {
    const Ref<GameStateMachine> state = State();
    return state && state->IsNormalMode();
}

Ref<Fish> Player() {
    const Ref<Fish> player = Game::Instance() ? Game::Player() : nullptr;
    // A despawned fish counts as no fish, so callers need only a null check.
    return EntityExtensions::NotNullOrDespawned(player.Get()) ? player : nullptr;
}

float PlayerHeight() {
    const Ref<Fish> player = Player();
    return player ? player->GetCenteredPos().y : 0.0f;
}

Vec2 PlayerPosition() {
    const Ref<Fish> player = Player();
    return player ? player->Owner()->Position2D() : Vec2(0);
}

int Score() {
    const Ref<GameStateMachine> state = State();
    return state ? state->Score() : 0;
}

bool MagnetActive() {
    const Ref<GameStateMachine> state = State();
    const Ref<GameStateNormalGame> run = state ? state->GetState<GameStateNormalGame>() : nullptr;
    // A null state gives a null run, so testing the run first also guards the use of state.
    return run && state->IsNormalMode() && run->m_magnetPowerupActive;
}

// Without a game, sounds play at full volume.
float SoundVolume() { return Game::Instance() ? Game::Instance()->GetCurrentSoundVolume() : 1.0f; }

void SpawnParticle(const std::string& name, Vec3 pos, Quat rot, Vec3 scale) {
    if (name.empty()) return;
    if (const Ref<ParticleManager> particles = Particles()) particles->Spawn(name, pos, rot, scale);
}

}  // namespace LevelWorld
