/*
 * Compares the ink along the ways of brushes that the water passes through with the ink beside
 * them. `Now` notes where such brushes stand relative to the camera; `AlongTheirWays`, called
 * later on that result, samples the straight line from there to where each brush is by then.
 */
#include "journeys/harness/PassingBrushes.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInkBrush.h"

namespace {

/// How far aside of a brush's way the water beside it is read, in world units: clear of the daub of a brush of the
/// tank's, which is about a unit across.
constexpr float ASIDE = 1.5f;
constexpr float STEP = 0.1f;

// Red is ignored: the stronger of green and blue counts, scaled to 0 to 1.
float ZoneInk(Vec2 at) {
    const Color32 ink = Game::Fluid()->GetInkColour(at);
    return float(std::max(ink.g, ink.b)) / 255.0f;
}

}  // namespace

PassingBrushes PassingBrushes::Now() {
    PassingBrushes found;
    const Vec2 camera = Game::Camera()->Position();
    for (const Ref<FluidInkBrush>& brush : Scene::FindComponents<FluidInkBrush>()) {
        const Color32 paint = brush->ColourBytes();
        if ((paint.g == 0 && paint.b == 0) || !Game::Fluid()->PassesThrough(*brush->Owner())) continue;
        found.m_passers.push_back({brush, brush->Owner()->Position2D() - camera});
    }
    return found;
}

PassingBrushes::Ink PassingBrushes::AlongTheirWays() const {
    const Vec2 camera = Game::Camera()->Position();
    const Rect view = Game::Camera()->GetScreenBounds();
    Ink ink;
    for (const Passer& passer : m_passers) {
        // The brush may have gone since `Now`.
        if (!passer.brush) continue;
        // Camera movement is taken out: from (1, 2) to (4, 6) in the view is a way of 5, wherever
        // the camera went.
        const Vec2 way = passer.brush->Owner()->Position2D() - camera - passer.inTheView;
        const float length = Math::Length(way);
        if (length < 2.0f) continue;
        // One unit is left out at each end, so a way of 5 is read from 1 to 4.
        for (float along = 1.0f; along < length - 1.0f; along += STEP) {
            const Vec2 at = camera + passer.inTheView + way * (along / length);
            if (!view.Contains(at)) continue;
            ink.along += ZoneInk(at);
            ink.beside += (ZoneInk(at + Vec2(ASIDE, 0.0f)) + ZoneInk(at - Vec2(ASIDE, 0.0f))) / 2.0f;
            ++ink.places;
        }
    }
    if (ink.places > 0) ink.along /= float(ink.places), ink.beside /= float(ink.places);
    return ink;
}
