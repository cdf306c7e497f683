#include <algorithm>
#include <cstdio>

#include "bench/Figure.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/window/Window.h"

/// Measures every figure, or only the one named.
int main(int argc, char** argv) {
    Log::SetTerminalLevel(LogLevel::WARNING);
    Window::EnsureOffscreenContext();
    std::ranges::sort(Figure::All(), {}, [](const Figure& figure) { return std::pair(figure.rank, figure.name); });

    for (const Figure& figure : Figure::All()) {
        if (argc > 1 && figure.name != argv[1]) continue;
        if (!Resources::Mount(std::make_shared<FolderContent>(FolderContent::BesideExecutable("content")))) return 1;
        fmt::print("{} {:.2f}\n", figure.name, figure.measure());
        std::fflush(stdout);
        Engine::Shutdown();
    }
}
