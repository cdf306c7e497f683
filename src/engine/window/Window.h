#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

/// The desktop window and its OpenGL ES 3.1 context. It turns what happens to it into `Input` and `Screen`. A process
/// has one window at most, and keeps it for as long as it draws.
class Window {
public:
    struct Options {
        std::string title;
        std::optional<Vec2Int> size;  ///< By default 9:16, as tall as suits the display.
        bool offscreen = false;       ///< No window at all, only the context.
    };

    /// What has happened since the last look.
    struct News {
        bool quit = false;            ///< The window was closed, or the process got SIGINT or SIGTERM.
        std::optional<bool> focused;  ///< The window came to the front, or went behind, or was pressed while behind.
        bool exposed = false;         ///< Some of the window was uncovered, and wants its picture again.
    };

    /// Throws, with one line for the player, when there is no display or no usable GL.
    explicit Window(const Options& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Gives the process a context that needs no display, unless it has one already. It lasts until exit. The window
    /// that holds the process's context.
    static Window& EnsureOffscreenContext();
    /// The window that the player sees, if there is one.
    static Window* Shown();
    /// A message box of the system's, over the window if there is one, that waits for the player. False if there is no
    /// display to show it on.
    static bool ShowError(const std::string& title, const std::string& message);

    /// Tells `Screen` the size and density of the phone's screen that the window stands for.
    void ReportDisplay() const;
    /// The density that the window reports for its size in pixels. The game is made for phones held upright, and its
    /// steering reads how far a finger slides in inches: whatever the monitor's own density, the largest upright
    /// phone's screen (9 by 16) that fits in the window is as wide as a phone's, so that a slide of the mouse across a
    /// fifth of that steers as a finger across a fifth of a phone would. A wide window shows such a screen in its
    /// middle, with more to either side; a tall one, a phone's screen and more above and below.
    static float PhoneDensity(Vec2Int pixels);
    /// The pixels of the phone's screen that a window of these pixels stands for, which the window reports and
    /// `Present` stretches over itself: its own, up to `PHONE_LONGEST_SIDE` along its longer side, and beyond that
    /// the same shape at that length. The game is designed at 720 by 1280, and its water and sprites cost in proportion
    /// to the pixels they fill, so a larger window would pay more than twice as much for what a phone shows.
    static Vec2Int PhoneScreen(Vec2Int pixels);
    static constexpr int PHONE_LONGEST_SIDE = 1280;
    News Poll();
    /// Gives the window that size in points, as the player's drag of its border does. `Screen` hears of it at the next
    /// `Poll`, as of any other change of the window.
    void Resize(Vec2Int size);
    /// Shows the frame that was drawn last.
    void Present();
    /// Of the display that the window is on, in hertz; 0 when presenting does not wait for it.
    int RefreshRate() const;

    void StartTextInput(const Rect& field);
    void StopTextInput();
    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

private:
    void Open(const Options& options);
    void Close();
    void TakeFocus(News& news);
    void HandlePointer(const SDL_Event& event) const;
    void HandleKeyboard(const SDL_Event& event) const;
    Vec2Int WindowSize() const;
    Vec2Int PixelSize() const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    /// As the window last heard from the window manager, or took for itself; the game starts in front.
    bool m_focused = true;
};
