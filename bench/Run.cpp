#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "bench/Figure.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "platform/Platform.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

// Every allocation of the main thread while a frame is counted, engine and game alike.
namespace {
thread_local bool t_counting = false;
thread_local long long t_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_counting) ++t_allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

/// A returning player's run in a window of 540 by 960 (or another size), twelve seconds in, with a frenzy raining
/// stars; a shield that is mended whenever a hazard breaks it keeps the fish swimming without a hand on it.
class BusyRun {
public:
    explicit BusyRun(Vec2Int window = {540, 960}) {
        m_profile = std::filesystem::temp_directory_path() / ("pelluna-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_profile);
        m_platform = std::make_unique<Platform>(PlatformConfig{.profile = m_profile, .isolated = true});
        // The game's server reaches nothing, so that a server running on this machine cannot change the frame.
        Platform::Http().KeepToPorts({});
        Platform::Preferences().SetString("ONBOARDING", R"({"points": ["firstStartup", "pressGo"]})");
        // An adult who has answered the age gate before, so that no consent form lies over the run.
        Platform::Preferences().SetString("consent", R"({"age":30})");
        // As the game's window reports itself: the whole of a phone's screen, which a window larger than a phone's
        // stretches over itself.
        const Vec2Int screen = Window::PhoneScreen(window);
        Screen::SetDisplay({screen.x, screen.y, Window::PhoneDensity(screen), true});
        Screen::SetResolution(screen.x, screen.y);
        m_application = std::make_unique<Application>(Application::FIRST_SCENE, Platform::Flush);
        Until([] { return Game::Instance() && Game::State() && Game::State()->CurrentStateID() == "HOME"; }, 3600);
        // The home's way in must be over before the run, or its last steps lock the camera back onto the tank.
        Until(
            [] {
                const Ref<GameStateHome> home = Game::State()->StateHome();
                return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL &&
                       !home->IsInTransition();
            },
            3600);
        Frames(180);
        Game::State()->SwitchState(GameStateNormalGame::ID);
        Until([] { return Run() && Run()->CanPause(); }, 1200);
        Frames(12 * 60);
    }
    ~BusyRun() {
        m_application.reset();
        m_platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_profile, ignored);
    }

    static Ref<GameStateNormalGame> Run() { return Game::State() ? Game::State()->StateNormal() : nullptr; }
    /// A figure of anything else than a busy run means nothing: said on the error stream.
    static void Check(const char* figure) {
        const bool running = Game::State() && Game::State()->CurrentStateID() == GameStateNormalGame::ID &&
                             Game::Player() && Game::Player()->IsSpawned();
        const std::vector<Ref<EntityBase>>* hazards = nullptr;
        const std::vector<Ref<EntityBase>>* pickups = nullptr;
        const bool counted = Game::Entities() && Game::Entities()->GetActiveEntities("basicHazard", hazards) &&
                             Game::Entities()->GetActiveEntities("pickup", pickups);
        if (!running || !counted) {
            fmt::print(stderr, "{}: not in a run ({})\n", figure, Game::State() ? Game::State()->CurrentStateID() : "");
        } else {
            // The camera's height is told too: only a camera that has followed the fish up shows the run's frame.
            fmt::print(
                stderr,
                "{}: {} hazards and {} pickups about, the fish at {:.0f} and the camera at {:.0f}, time scale {}\n",
                figure, hazards->size(), pickups->size(), Game::Player()->GetCenteredPos().y,
                Game::Camera()->Position().y, Time::Scale());
        }
    }

    /// One frame of the run, kept busy and alive; or, unless `kept`, left to itself, with no powerup renewed, so that
    /// the fish can die: one that is kept in a frenzy lives on without its shield.
    static void Frame(bool draw, bool kept = true) {
        if (const Ref<GameStateNormalGame> run = Run(); run && kept) {
            if (!run->ShieldPowerupActive()) run->ActivatePowerup(TemplatePickup::PickupType::SHIELD);
            if (!run->FrenzyPowerupActive()) run->ActivatePowerup(TemplatePickup::PickupType::FRENZY);
        }
        Figure::Frame(draw);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(true);
    }
    static void Until(bool (*done)(), int most) {
        for (int i = 0; i < most && !done(); ++i) Figure::Frame();
    }

private:
    std::filesystem::path m_profile;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Application> m_application;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

double MeasureFrame(Vec2Int window) {
    BusyRun run(window);
    const double ms = Figure::MedianMilliseconds(
        [] {
            BusyRun::Frame(true);
            Figure::Present();
        },
        300);
    BusyRun::Check("run_frame_ms");
    fmt::print(stderr, "run_frame_ms: a window of {} x {} renders {} x {}\n", window.x, window.y, Screen::Width(),
               Screen::Height());
    return ms;
}

/// Without drawing and without the water's kernels: the game's logic, the physics and the engine's bookkeeping.
double MeasureLogic() {
    BusyRun run;
    Graphics::SetWork(Graphics::Work::NONE);
    const double ms = Figure::MedianMilliseconds([] { BusyRun::Frame(false); }, 300);
    BusyRun::Check("run_logic_ms");
    return ms;
}

double MeasureDrawCalls() {
    BusyRun run;
    std::vector<double> calls;
    for (int i = 0; i < 120; ++i) {
        const long long before = Graphics::DrawCalls();
        BusyRun::Frame(true);
        calls.push_back(static_cast<double>(Graphics::DrawCalls() - before));
    }
    return Median(calls);
}

double MeasureAllocations() {
    BusyRun run;
    std::vector<double> counts;
    for (int i = 0; i < 120; ++i) {
        t_allocations = 0;
        t_counting = true;
        BusyRun::Frame(true);
        t_counting = false;
        counts.push_back(static_cast<double>(t_allocations));
    }
    return Median(counts);
}

/// The slowest frames against the usual one, over forty seconds of a busy run that crosses a zone every eight, and
/// then the death of the unshielded fish and what follows it.
double MeasureWorstFrame() {
    BusyRun run;
    std::vector<double> times;
    const auto timed = [&](bool kept) {
        const auto start = std::chrono::steady_clock::now();
        BusyRun::Frame(true, kept);
        Figure::Present();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    int zones = 0;
    for (int i = 1; i <= 40 * 60; ++i) {
        if (i % (8 * 60) == 0 && Game::Level()) {
            Game::Level()->EndCurrentZone();
            ++zones;
        }
        timed(true);
    }
    int afterDeath = 0;
    for (int i = 0; i < 30 * 60 && afterDeath < 3 * 60; ++i) {
        timed(false);
        if (!Game::Player() || !Game::Player()->IsSpawned() || !BusyRun::Run() ||
            Game::State()->CurrentStateID() != GameStateNormalGame::ID) {
            ++afterDeath;
        }
    }
    Figure::Settle();
    fmt::print(stderr, "worst_frame_ratio: {} frames, {} zones ended, {}\n", times.size(), zones,
               afterDeath ? "the fish died" : "the fish never died");
    std::ranges::sort(times);
    return times[times.size() * 999 / 1000] / times[times.size() / 2];
}

const Figure s_frame("run_frame_ms", [] { return MeasureFrame({540, 960}); }, 2);
const Figure s_largeFrame("run_frame_large_ms", [] { return MeasureFrame({1080, 1920}); }, 2);
const Figure s_logic("run_logic_ms", MeasureLogic, 2);
const Figure s_drawCalls("run_draw_calls", MeasureDrawCalls, 2);
const Figure s_allocations("run_allocations", MeasureAllocations, 2);
const Figure s_worstFrame("worst_frame_ratio", MeasureWorstFrame, 2);

}  // namespace
