#include "bench/Figure.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "engine/Engine.h"
#include "engine/core/Tasks.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// With BENCH_PHASES set, where the timed frames spend their time: the game's own turn (its updates, the water's
/// kernels among them), handing the frame's drawing to the GPU, and the rest, which is mostly waiting for the GPU to
/// finish what it was handed.
struct Phases {
    bool timing = false;
    Clock::time_point begun, updated;
    double update = 0, submit = 0;
};
Phases s_phases;

/// The fence after the last frame presented, until the next one waits on it.
GLsync s_frameInFlight = nullptr;

const FrameHook s_frameBegins(FramePhase::INPUT, [] {
    if (s_phases.timing) s_phases.begun = Clock::now();
});
// The last turn before the drawing.
const FrameHook s_updatesDone(FramePhase::AUDIO, [] {
    if (!s_phases.timing) return;
    s_phases.updated = Clock::now();
    s_phases.update += Milliseconds(s_phases.updated - s_phases.begun).count();
});
const FrameHook s_drawingHandedOver(FramePhase::END, [] {
    if (s_phases.timing) s_phases.submit += Milliseconds(Clock::now() - s_phases.updated).count();
});

}  // namespace

Figure::Figure(std::string_view name, double (*measure)(), int rank) : name(name), measure(measure), rank(rank) {
    All().push_back(*this);
}

std::vector<Figure>& Figure::All() {
    static std::vector<Figure> figures;
    return figures;
}

std::string_view& Figure::Current() {
    static std::string_view name;
    return name;
}

void Figure::Frame(bool draw) {
    Tasks::WaitUntilIdle();
    Engine::Frame(1.0 / 60, draw);
}

void Figure::Present() {
    if (!Graphics::IsAvailable()) return;
    GLsync previous = s_frameInFlight;
    s_frameInFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (previous == nullptr) return;
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(previous);
}

void Figure::Settle() {
    if (!Graphics::IsAvailable()) return;
    Graphics::Finish();
    if (s_frameInFlight != nullptr) glDeleteSync(s_frameInFlight);
    s_frameInFlight = nullptr;
}

double Figure::MedianMilliseconds(const std::function<void()>& work, int runs) {
    for (int i = 0; i <= runs / 10; ++i) work();

    std::vector<double> times(runs);
    s_phases = {.timing = std::getenv("BENCH_PHASES") != nullptr};
    for (double& time : times) {
        const auto start = Clock::now();
        work();
        time = Milliseconds(Clock::now() - start).count();
    }
    Settle();
    if (s_phases.timing) {
        const double total = std::accumulate(times.begin(), times.end(), 0.0);
        fmt::print(stderr, "{}: update {:.2f}, drawing handed over {:.2f}, the rest {:.2f} of {:.2f} ms (means)\n",
                   Current(), s_phases.update / runs, s_phases.submit / runs,
                   (total - s_phases.update - s_phases.submit) / runs, total / runs);
        s_phases.timing = false;
    }
    if (const char* folder = std::getenv("BENCH_SHOTS")) {
        const std::filesystem::path file = std::filesystem::path(folder) / fmt::format("{}.png", Current());
        if (!Screen::Capture().SavePng(file)) fmt::print(stderr, "cannot write {}\n", file.string());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}
