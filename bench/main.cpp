#include <algorithm>
#include <cstdio>

#include "bench/Figure.h"
#include "bench/Launch.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/window/Window.h"

/// Measures every figure, or only those named.
int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == LAUNCH_ARGUMENT) return LaunchAndShowOneFrame(argv[2]);
    Log::SetTerminalLevel(LogLevel::WARNING);
    Window::EnsureOffscreenContext();
    std::ranges::sort(Figure::All(), {}, [](const Figure& figure) { return std::pair(figure.rank, figure.name); });

    for (const Figure& figure : Figure::All()) {
        if (argc > 1 && std::find(argv + 1, argv + argc, figure.name) == argv + argc) continue;
        if (!Resources::Mount(std::make_shared<FolderContent>(FolderContent::BesideExecutable("content")))) return 1;
        // The game's clock follows the frames from a fixed noon: what it does each second of the clock, such as the
        // aquarium's creatures deciding to nap, then comes at the same frame in every process.
        WallClock::SetManual(DateTime::From(2026, 3, 4, 12));
        Figure::Current() = figure.name;
        fmt::print("{} {:.2f}\n", figure.name, figure.measure());
        std::fflush(stdout);
        Engine::Shutdown();
    }
}
