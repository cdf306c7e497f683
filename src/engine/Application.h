#pragma once

#include <functional>
#include <string>

class Window;

/// One life of the game, from its first scene to the engine's shutdown. `main` runs it in a window; a journey steps it
/// by hand. The content must be mounted first.
class Application {
public:
    static constexpr const char* FIRST_SCENE = "bootstrap";
    static constexpr int DEFAULT_FRAME_RATE = 60;

    /// `keepSave` is called whenever the player has left, after the game has had its say. Throws when there is no
    /// such scene.
    Application(const std::string& scene, std::function<void()> keepSave);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// Plays until the window is closed, a signal asks for it or the game quits. Throws the reason if the game stopped
    /// because it could not go on.
    void Run(Window& window);
    /// Losing the focus is leaving the app: as on a phone, the game stands still until the player is back.
    void SetFocus(bool focused);

private:
    std::function<void()> m_keepSave;
};
