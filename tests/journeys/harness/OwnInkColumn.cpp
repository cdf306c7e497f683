/*
 * Samples the ink on a grid of 0.1 world units over the camera's view, column by column, and
 * returns the longest unbroken run.
 */
#include "journeys/harness/OwnInkColumn.h"

#include <algorithm>

#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"

float LongestOwnInkColumn(float below, float level) {
    const Ref<Fluid> water = Game::Fluid();
    const Rect view = Game::Camera()->GetScreenBounds();
    constexpr float STEP = 0.1f;
    float longest = 0;
    for (float x = view.x + STEP / 2; x < view.x + view.width; x += STEP) {
        float run = 0;
        for (float y = view.y + STEP / 2; y < std::min(below, view.y + view.height); y += STEP) {
            // A weaker sample resets the run: three hits, a miss and two hits give 0.3, not 0.5.
            run = water->GetInk().GetInkPixel(Vec2(x, y)).r >= level ? run + STEP : 0.0f;
            longest = std::max(longest, run);
        }
    }
    return longest;
}
