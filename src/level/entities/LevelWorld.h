#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class EntityManager;
class Fish;
class GameCamera;
class GameStateMachine;
class Level;
class MissionManager;
class ParticleManager;

/// What the level's entities read of the game around them. Without a game each answer is the empty one (no fish, no
/// level, no camera), so an entity also lives in a scene of its own.
namespace LevelWorld {

/// What a scene that runs without the game gives its level entities in the game's place; each may be null.
struct SceneParts {
    Ref<EntityManager> entities;
    Ref<ParticleManager> particles;
    Ref<GameStateMachine> state;
    Ref<GameCamera> camera;
};
/// Only consulted while there is no game.
void UseInScene(SceneParts parts);

Ref<EntityManager> Entities();
Ref<ParticleManager> Particles();
Ref<GameCamera> Camera();
/// The camera's world position; the origin without one.
Vec2 CameraPosition();
Ref<::Level> Level();
/// The game's state machine, which hears of every collection.
Ref<GameStateMachine> State();
/// Whether the game is in a run.
bool IsNormalMode();
/// The player's fish while it is spawned, else null.
Ref<Fish> Player();
/// The player's height, its centred position's y; 0 without one.
float PlayerHeight();
/// The player's world position; the origin without one.
Vec2 PlayerPosition();
/// The fish missions; null without the game.
Ref<MissionManager> Missions();
/// The run's current score; 0 outside a run.
int Score();
/// Whether the run's magnet is running.
bool MagnetActive();
/// The sound-effect volume, 0 to 1.
float SoundVolume();
/// Plays a particle by name at a pose; nothing for an empty name or without the game's particles.
void SpawnParticle(const std::string& name, Vec3 pos, Quat rot = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1));

}  // namespace LevelWorld
