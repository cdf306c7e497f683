#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"

namespace {

/// Often enough to repaint the window and to notice the player's return.
constexpr int AWAY_FRAME_RATE = 15;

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
    while (!Engine::QuitRequested()) {
        const double seconds =
            pacer.Wait(Engine::HasFocus() ? s_targetFrameRate : AWAY_FRAME_RATE, window.RefreshRate());
        const Window::News news = window.Poll();
        if (news.quit) return;
        if (news.focused) SetFocus(*news.focused);

        // A window that is resized from afar needs a frame to fill it.
        if (Engine::HasFocus() || drawnSize != Screen::Size()) {
            Engine::Frame(seconds);
            drawnSize = Screen::Size();
        }
        window.Present();
    }
}
