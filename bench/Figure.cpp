#include "bench/Figure.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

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
/// The processor time of every thread of the process, the rasteriser's and the kernels' among them: on a busy machine
/// it tells the work that a frame costs where the time between frames tells mostly the wait for a turn.
double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
double ProcessMilliseconds() { return CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID); }
/// The main thread's alone: the game's own work, and the share of the drawing that the GL driver does on the calling
/// thread.
double MainThreadMilliseconds() { return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID); }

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
    // Fewer frames for a run under valgrind's callgrind, whose counts of the timed frames alone (dumped as "timed")
    // repeat exactly whatever the machine's load.
    if (const char* frames = std::getenv("BENCH_FRAMES")) runs = std::max(1, std::atoi(frames));
    for (int i = 0; i <= runs / 10; ++i) work();

    std::vector<double> times(static_cast<size_t>(runs));
    s_phases = {.timing = std::getenv("BENCH_PHASES") != nullptr};
    CALLGRIND_ZERO_STATS;
    const double processStart = ProcessMilliseconds();
    const double mainStart = MainThreadMilliseconds();
    for (double& time : times) {
        const auto start = Clock::now();
        work();
        time = Milliseconds(Clock::now() - start).count();
    }
    Settle();
    const double process = ProcessMilliseconds() - processStart;
    const double main = MainThreadMilliseconds() - mainStart;
    CALLGRIND_DUMP_STATS_AT("timed");
    if (s_phases.timing) {
        const double total = std::accumulate(times.begin(), times.end(), 0.0);
        fmt::print(stderr,
                   "{}: update {:.2f}, drawing handed over {:.2f}, the rest {:.2f} of {:.2f} ms (means); the "
                   "processor time of all threads {:.2f} ms a frame, of the main thread {:.2f} ms\n",
                   Current(), s_phases.update / runs, s_phases.submit / runs,
                   (total - s_phases.update - s_phases.submit) / runs, total / runs, process / runs, main / runs);
        s_phases.timing = false;
    }
    if (const char* folder = std::getenv("BENCH_SHOTS")) {
        const std::filesystem::path file = std::filesystem::path(folder) / fmt::format("{}.png", Current());
        if (!Screen::Capture().SavePng(file)) fmt::print(stderr, "cannot write {}\n", file.string());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}
