// The process's own window, on the display that the machine gives it: what it tells the game of its shape and density
// when the player gives it a size.

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/Screen.h"
#include "engine/window/Window.h"

// Whatever the monitor, the game is steered as on a phone: the largest upright phone's screen (9 by 16) that the window
// holds is reported as wide as a real phone's, 2.3 to 3 inches, so that a slide across a fifth of it is a fifth of a
// phone's width. Each size is reached by resizing the last one, in both directions.
TEST(WindowTest, EveryShapeAndResizeReportsThePhoneThatFitsInTheWindow) {
    Window& window = Window::EnsureOffscreenContext();
    for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720), Vec2Int(1080, 1920),
                                Vec2Int(540, 960), Vec2Int(960, 540)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        window.Resize(size);
        window.Poll();
        EXPECT_EQ(Screen::NativeWidth(), size.x);
        EXPECT_EQ(Screen::NativeHeight(), size.y);
        const float upright = std::min(float(size.x), float(size.y) * 9 / 16);
        EXPECT_GE(upright / Screen::Dpi(), 2.3f);
        EXPECT_LE(upright / Screen::Dpi(), 3.0f);
        // The steering's own bounds, past which it would read another phone than the window shows.
        EXPECT_GE(Screen::Dpi(), 96);
        EXPECT_LE(Screen::Dpi(), 454);
    }
}
