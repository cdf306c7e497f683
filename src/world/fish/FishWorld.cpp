/*
 * Answers questions about the running game, and falls back to fixed values or null when the object
 * that would answer is absent. Lookups are made afresh at each call and nothing is cached, so the
 * answers follow a game as it starts or ends. Game's instance is checked before its other static
 * getters are used.
 */
#include "world/fish/FishWorld.h"

#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"

namespace FishWorld {

namespace {
constexpr float STANDARD_PLAY_WIDTH = 9.0f;
constexpr float BASE_SPEED = 6.0f;
}  // namespace

Ref<GameCamera> Camera() { return Game::Instance() ? Game::Camera() : nullptr; }

Vec2 CameraPosition() {
    const auto camera = Camera();
    return camera ? camera->Position() : Vec2(0.0f);
}

bool IsOnScreen(float x, float extents) {
    const auto camera = Camera();
    return !camera || camera->IsOnScreen(x, extents);
}

float PlayColumnCentre() {
    const auto camera = Camera();
    return camera ? camera->GetScrollLockVertical() : 0.0f;
}

float PlayWidth() {
    const auto camera = Camera();
    return camera ? camera->GetPlayArea().x : STANDARD_PLAY_WIDTH;
}

float LevelSpeed() {
    // Any link from game to state to run may be null; the first null one leads to the base speed
    // of 6.
    const auto state = Game::Instance() ? Game::State() : nullptr;
    const auto run = state ? state->StateNormal() : nullptr;
    return run ? run->GetLevelSpeed() : BASE_SPEED;
}

float ScaledDpi() {
    // The handler's value is returned as it comes; the clamp here applies only to the screen's own
    // density.
    if (Game::Instance()) return Game::AutoResolution().GetScaledDpi();
    return std::clamp(Screen::Dpi(), 96.0f, 454.0f);
}

Ref<FishPartFactory> PartFactory() { return Game::Instance() ? Game::FishPartFactory() : nullptr; }

Ref<ParticleManager> Particles() { return Game::Instance() ? Game::Particles() : nullptr; }

/// Where the aquarium's fish swim once it has laid itself out; the standard play area without one, as in a test tank.
Rect TankBounds() {
    if (const auto aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
        aquarium && aquarium->GetBounds().width > 0) {
        return aquarium->FishBounds();
    }
    // Spans x from -4.5 to 4.5 and y from -8 to 8.
    return {-STANDARD_PLAY_WIDTH * 0.5f, -8.0f, STANDARD_PLAY_WIDTH, 16.0f};
}

float GameTime() { return Time::Now(); }

float SoundVolume() {
    const auto game = Game::Instance();
    return game ? game->GetCurrentSoundVolume() : 1.0f;
}

}  // namespace FishWorld
