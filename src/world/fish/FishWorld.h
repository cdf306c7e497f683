#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class FishPartFactory;
class GameCamera;
class ParticleManager;

/// What the fish reads of the game around it. Each answer has the standard layout's value when there is no game, so a
/// fish also swims in a test tank of its own.
namespace FishWorld {

/// The game camera, or null.
Ref<GameCamera> Camera();
/// The camera's world position; the origin without one.
Vec2 CameraPosition();
/// Whether a point with those half-extents lies on screen horizontally; always true without a camera.
bool IsOnScreen(float x, float extents);
/// The x of the play column's centre.
float PlayColumnCentre();
/// The width of the play area, 9 at the standard layout.
float PlayWidth();
/// The level's upward speed in a run.
float LevelSpeed();
/// The device density clamped to 96..454, times the resolution scale.
float ScaledDpi();
/// The game's part factory, or null.
Ref<FishPartFactory> PartFactory();
/// The game's particles, or null.
Ref<ParticleManager> Particles();
/// The swimmable rectangle of the home tank; without an aquarium, the standard play area about the origin.
Rect TankBounds();
/// Seconds of game time.
float GameTime();
/// The sound-effect volume, 0 to 1.
float SoundVolume();

}  // namespace FishWorld
