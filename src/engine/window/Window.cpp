#include "engine/window/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/window/Rumble.h"

namespace {

constexpr Vec2Int FALLBACK_SIZE(540, 960);
constexpr Vec2Int MINIMUM_SIZE(180, 180);
/// The width of a phone of six inches, held upright.
constexpr float PHONE_WIDTH_INCHES = 2.6f;
/// Its width for its height.
constexpr float PHONE_ASPECT = 9.0f / 16.0f;
constexpr int MOUSE_FINGER = 0;

Window* s_shown = nullptr;
/// The window whose context the process draws with, shown or not.
Window* s_open = nullptr;

/// Mesa keeps a few blocks in its globals for good. Were it unloaded with the window, leak checkers would blame us.
void KeepDriverLoaded() {
    std::string driver;
    const auto note = [](dl_phdr_info* library, size_t, void* found) {
        const bool isDriver = std::string_view(library->dlpi_name).ends_with("_dri.so");
        if (isDriver) *static_cast<std::string*>(found) = library->dlpi_name;
        return static_cast<int>(isDriver);
    };
    if (dl_iterate_phdr(note, &driver)) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// A software driver takes the bins of each frame's triangles from the heap, tens of megabytes at 100,000 sprites, and
/// gives them back when the frame is drawn. Left to itself the C library would hand the top of the heap back to the
/// system at each such free, and serve large blocks from fresh mappings, so that every frame faults its bins in anew.
/// What a frame took is kept for the next one instead.
void KeepFramesMemory() {
#ifdef __GLIBC__
    constexpr int TRIMMED_BEYOND = 128 << 20;
    constexpr int MAPPED_FROM = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, TRIMMED_BEYOND);
    mallopt(M_MMAP_THRESHOLD, MAPPED_FROM);
#endif
}

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

Vec2Int SizeForDisplay() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return FALLBACK_SIZE;
    // Whole multiples of 9 by 16 keep the aspect exact; a tenth of the height is left for the title bar and air.
    const int multiple = std::min(usable.h * 9 / 10 / 16, usable.w / 9);
    return multiple > 0 ? Vec2Int(9, 16) * multiple : FALLBACK_SIZE;
}

/// A desktop's monitor stands as monitors do, wide or tall, and is no phone held on its side: the player shapes the
/// window instead. Only one turned upside down says something of how the player holds it.
DeviceOrientation OrientationOf(int display) {
    return SDL_GetDisplayOrientation(display) == SDL_ORIENTATION_PORTRAIT_FLIPPED
               ? DeviceOrientation::PORTRAIT_UPSIDE_DOWN
               : DeviceOrientation::PORTRAIT;
}

std::optional<Key> KeyOf(const SDL_KeyboardEvent& event) {
    if (event.keysym.mod & KMOD_CTRL) {
        switch (event.keysym.sym) {
            case SDLK_a: return Key::SELECT_ALL;
            case SDLK_c: return Key::COPY;
            case SDLK_x: return Key::CUT;
            case SDLK_v: return Key::PASTE;
            default: break;
        }
    }
    switch (event.keysym.sym) {
        // Holding it must not back out of one screen after another.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return event.repeat ? std::nullopt : std::optional(Key::BACK);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::ENTER;
        case SDLK_BACKSPACE: return Key::BACKSPACE;
        case SDLK_DELETE: return Key::DELETE;
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_HOME: return Key::HOME;
        case SDLK_END: return Key::END;
        default: return std::nullopt;
    }
}

/// A mouse button or a finger on the screen going down; a finger on a touchpad only moves the mouse.
bool IsPress(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN) return true;
    return event.type == SDL_FINGERDOWN && SDL_GetTouchDeviceType(event.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT;
}

/// From fractions of the window, counted from its top left corner.
Vec2 ToScreen(Vec2 fraction) { return Vec2(fraction.x, 1.0f - fraction.y) * Screen::Size(); }

}  // namespace

Window::Window(const Options& options) {
    try {
        Open(options);
    } catch (...) {
        Close();
        throw;
    }
    Graphics::SetAvailable(true);
    s_open = this;
    if (!options.offscreen) s_shown = this;
}

Window::~Window() {
    s_shown = nullptr;
    s_open = nullptr;
    Graphics::SetAvailable(false);
    KeepDriverLoaded();
    Close();
}

void Window::Open(const Options& options) {
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Mouse and fingers both become touches here, so SDL must not pass one off as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front is the player's first tap, as a touch on a phone is.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");

    // Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw std::runtime_error("there is no display to open a window on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const Vec2Int size = options.size.value_or(SizeForDisplay());
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || epoxy_gl_version() < 31)
        Fail("OpenGL ES 3.1 is needed, and the graphics driver does not offer it");
    KeepFramesMemory();

    SDL_SetWindowMinimumSize(m_window, MINIMUM_SIZE.x, MINIMUM_SIZE.y);
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    glDisable(GL_DITHER);
    if (!options.offscreen) Rumble::Start();
}

void Window::Close() {
    Rumble::Stop();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window& Window::EnsureOffscreenContext() {
    if (s_open) return *s_open;
    static Window window({.size = MINIMUM_SIZE, .offscreen = true});
    return window;
}

bool Window::ShowError(const std::string& title, const std::string& message) {
    SDL_Window* parent = Shown() ? Shown()->m_window : nullptr;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) == 0;
}

Window* Window::Shown() { return s_shown; }

Vec2Int Window::WindowSize() const {
    Vec2Int size;
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return glm::max(size, 1);
}

Vec2Int Window::PixelSize() const {
    Vec2Int size;
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

float Window::PhoneDensity(Vec2Int pixels) {
    const float upright = std::min(static_cast<float>(pixels.x), static_cast<float>(pixels.y) * PHONE_ASPECT);
    return std::max(upright, 1.0f) / PHONE_WIDTH_INCHES;
}

Vec2Int Window::PhoneScreen(Vec2Int pixels) {
    const int longest = std::max(pixels.x, pixels.y);
    if (longest <= PHONE_LONGEST_SIDE) return pixels;
    const float shrink = static_cast<float>(PHONE_LONGEST_SIDE) / static_cast<float>(longest);
    return glm::max(Vec2Int(glm::round(Vec2(pixels) * shrink)), 1);
}

void Window::ReportDisplay() const {
    const int display = SDL_GetWindowDisplayIndex(m_window);
    const Vec2Int screen = PhoneScreen(PixelSize());
    // The window is the whole of the game's screen, as a phone's display is, whether or not it fills the monitor.
    Screen::SetDisplay({screen.x, screen.y, PhoneDensity(screen), true, OrientationOf(display)});
}

Window::News Window::Poll() {
    News news;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) news.quit = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) news.focused = m_focused = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) news.focused = m_focused = false;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) news.exposed = true;
        }
        if (!m_focused && IsPress(event)) TakeFocus(news);
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_DISPLAYEVENT) ReportDisplay();
        if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) Rumble::Refresh();
        HandlePointer(event);
        HandleKeyboard(event);
    }
    return news;
}

void Window::TakeFocus(News& news) {
    // A press in a window left in the background is the player coming back to the game, whether or not the window
    // manager moves the keyboard's focus to it: the game answers it rather than waiting for the focus.
    news.focused = m_focused = true;
    SDL_RaiseWindow(m_window);
    SDL_SetWindowInputFocus(m_window);
}

void Window::Resize(Vec2Int size) { SDL_SetWindowSize(m_window, size.x, size.y); }

void Window::HandlePointer(const SDL_Event& event) const {
    const auto mouseAt = [&](int x, int y) { return ToScreen((Vec2(x, y) + 0.5f) / Vec2(WindowSize())); };
    const auto fingerAt = [&] { return ToScreen({event.tfinger.x, event.tfinger.y}); };
    const auto fingerId = [&] { return MOUSE_FINGER + 1 + int(event.tfinger.fingerId & 0xffffff); };
    // Fingers on a touchpad only steer the mouse.
    const auto onScreen = [&] { return SDL_GetTouchDeviceType(event.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT; };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Input::Inject::Press(mouseAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::Inject::Release(mouseAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: Input::Inject::Move(mouseAt(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL: Input::Inject::Wheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_FINGERDOWN:
            if (onScreen()) Input::Inject::Press(fingerAt(), fingerId());
            break;
        case SDL_FINGERMOTION:
            if (onScreen()) Input::Inject::Move(fingerAt(), fingerId());
            break;
        case SDL_FINGERUP:
            if (onScreen()) Input::Inject::Release(fingerAt(), fingerId());
            break;
        default: break;
    }
}

void Window::HandleKeyboard(const SDL_Event& event) const {
    if (event.type == SDL_TEXTINPUT) Input::Inject::Text(event.text.text);
    if (event.type == SDL_TEXTEDITING) Input::Inject::Compose(event.edit.text);
    if (event.type == SDL_KEYDOWN) {
        if (const std::optional<Key> key = KeyOf(event.key)) Input::Inject::KeyPress(*key);
    }
}

void Window::Present() {
    const RenderTexture& frame = Graphics::ScreenTarget();
    const Vec2Int pixels = PixelSize();
    frame.Bind();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frame.Width(), frame.Height(), 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT,
                      frame.Size() == Vec2(pixels) ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(m_window);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GL_GetSwapInterval() == 0) return 0;
    return SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) == 0 ? mode.refresh_rate : 0;
}

void Window::StartTextInput(const Rect& field) {
    const Vec2 scale = Vec2(WindowSize()) / Screen::Size();
    const Vec2Int corner = Vec2(field.x, Screen::Size().y - field.Max().y) * scale;
    const Vec2Int size = field.Size() * scale;
    SDL_Rect area{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void Window::StopTextInput() { SDL_StopTextInput(); }

std::string Window::Clipboard() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }
