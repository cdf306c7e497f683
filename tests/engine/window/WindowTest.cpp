// The process's own window, on the display that the machine gives it: what it tells the game of its shape and density
// when the player gives it a size.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"

// Whatever the monitor, the game is steered as on a phone: the largest upright phone's screen (9 by 16) that the window
// holds is reported as wide as a real phone's, 2.3 to 3 inches, so that a slide across a fifth of it is a fifth of a
// phone's width. A window larger than a phone's screen of 1280 pixels stands for one of its shape at that length, which
// is stretched over it. Each size is reached by resizing the last one, in both directions.
TEST(WindowTest, EveryShapeAndResizeReportsThePhoneThatFitsInTheWindow) {
    Window& window = Window::EnsureOffscreenContext();
    struct Case {
        Vec2Int window;
        Vec2Int screen;
    };
    for (const auto& [size, screen] :
         {Case{{540, 960}, {540, 960}}, Case{{720, 1280}, {720, 1280}}, Case{{1280, 720}, {1280, 720}},
          Case{{1080, 1920}, {720, 1280}}, Case{{1536, 2048}, {960, 1280}}, Case{{1920, 1080}, {1280, 720}},
          Case{{540, 960}, {540, 960}}, Case{{960, 540}, {960, 540}}}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        window.Resize(size);
        window.Poll();
        EXPECT_EQ(Screen::NativeWidth(), screen.x);
        EXPECT_EQ(Screen::NativeHeight(), screen.y);
        const float upright = std::min(float(screen.x), float(screen.y) * 9 / 16);
        EXPECT_GE(upright / Screen::Dpi(), 2.3f);
        EXPECT_LE(upright / Screen::Dpi(), 3.0f);
        // The steering's own bounds, past which it would read another phone than the window shows.
        EXPECT_GE(Screen::Dpi(), 96);
        EXPECT_LE(Screen::Dpi(), 454);
    }
}

namespace {

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event FocusEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event MouseEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 10;
    event.button.y = 10;
    return event;
}

}  // namespace

// A window left behind another stops its game, as a phone's app in the background does; a click on it brings the
// player back at once, whether or not the window manager hands it the keyboard, and the click itself is a tap.
TEST(WindowTest, APressInAWindowLeftBehindBringsTheGameBackAndIsATap) {
    Window& window = Window::EnsureOffscreenContext();
    window.Poll();
    Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(window.Poll().focused, std::optional(false));
    EXPECT_EQ(window.Poll().focused, std::nullopt) << "nothing new";

    Push(MouseEvent(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(window.Poll().focused, std::optional(true)) << "the press brings the game to the front";
    Input::BeginFrame();
    EXPECT_TRUE(Input::WasPointerPressed()) << "and is the game's press";

    Push(MouseEvent(SDL_MOUSEBUTTONUP));
    Push(MouseEvent(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(window.Poll().focused, std::nullopt) << "a press in a window in front says nothing of focus";
    Push(MouseEvent(SDL_MOUSEBUTTONUP));
    window.Poll();
    for (int frame = 0; frame < 4; ++frame) Input::BeginFrame();

    // The window manager's own word still counts, either way.
    Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(window.Poll().focused, std::optional(true));
}
