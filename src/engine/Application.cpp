#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"

namespace {

/// Often enough to repaint the window and to notice the player's return.
constexpr int AWAY_FRAME_RATE = 15;
/// A scene that never draws is paced all the same after this many frames.
constexpr int MOST_UNPACED_FRAMES = 120;

int s_targetFrameRate = Application::DEFAULT_FRAME_RATE;

}  // namespace

Application::Application(const std::string& scene, std::function<void()> keepSave) : m_keepSave(std::move(keepSave)) {
    if (!Resources::Find("template", scene)) throw std::runtime_error(fmt::format("there is no scene \"{}\"", scene));
    s_targetFrameRate = DEFAULT_FRAME_RATE;
    Scene::Load(scene);
}

Application::~Application() {
    Engine::Shutdown();
    m_keepSave();
}

int Application::TargetFrameRate() { return s_targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { s_targetFrameRate = framesPerSecond; }

void Application::SetFocus(bool focused) {
    Engine::SetFocus(focused);
    Audio::GetMixer().SetPaused(!focused);
    if (focused) return;
    Input::Inject::CancelTouches();
    m_keepSave();
}

void Application::Run(Window& window) {
    window.ReportDisplay();
    FramePacer pacer;
    Vec2 drawnSize;
    // Until the game has something to show, its frames only load: they follow each other at once, and only the first
    // is presented, to clear the window, so that the first picture comes as soon as it can.
    bool shown = false;
    int blankFrames = 0;
    while (!Engine::QuitRequested()) {
        const bool loading = !shown && Engine::HasFocus() && blankFrames < MOST_UNPACED_FRAMES;
        const double seconds =
            loading ? pacer.Lap()
                    : pacer.Wait(Engine::HasFocus() ? s_targetFrameRate : AWAY_FRAME_RATE, window.RefreshRate());
        const Window::News news = window.Poll();
        if (news.quit) return;
        if (news.focused) SetFocus(*news.focused);

        // A window that is resized from afar needs a frame to fill it.
        const long long drawCalls = Graphics::DrawCalls();
        // A window left in the background is not drawn, and so has nothing new to present either.
        const bool framed = Engine::HasFocus() || drawnSize != Screen::Size();
        if (framed) {
            Engine::Frame(seconds);
            drawnSize = Screen::Size();
        }
        shown = shown || Graphics::DrawCalls() > drawCalls;
        // One left in the background shows its last picture again wherever it comes out from under another window.
        if ((framed && (shown || !loading || blankFrames == 0)) || (news.exposed && shown)) window.Present();
        if (loading) ++blankFrames;
    }
    if (!Engine::StopReason().empty()) throw std::runtime_error(Engine::StopReason());
}
