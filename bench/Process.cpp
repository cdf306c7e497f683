#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/Figure.h"
#include "bench/Launch.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"
#include "platform/Platform.h"

// Figures of the game as a process of its own: how soon it shows, how much memory it holds and what it costs while
// the player is away. Each starts programs of its own and waits for them.

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path Beside(const char* name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / name;
}

/// Standard output or error silenced in a child that is about to start a program. A child that cannot open
/// /dev/null ends as a failed start, rather than write over the figures.
void SilenceInChild(int stream) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet < 0 || ::dup2(quiet, stream) < 0) ::_exit(127);
    if (quiet != stream) ::close(quiet);
}

struct Child {
    pid_t pid = -1;
    int output = -1;  ///< What it writes on its standard output, when asked for.
};

/// Starts a program with the given variables set ("NAME=value") or removed ("NAME"), its standard error silenced, and
/// returns once the child runs it.
Child Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, bool readOutput) {
    int pipe[2] = {-1, -1};
    if (readOutput && ::pipe(pipe) != 0) throw std::runtime_error("no pipe");
    // Closed by the child's exec, so that reading it waits until the child is no longer a copy of this process.
    int started[2] = {-1, -1};
    if (::pipe2(started, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::close(started[0]);
        for (const std::string& variable : environment) {
            const size_t equals = variable.find('=');
            if (equals == std::string::npos) {
                ::unsetenv(variable.c_str());
            } else {
                ::setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
            }
        }
        if (readOutput) {
            if (::dup2(pipe[1], STDOUT_FILENO) < 0) ::_exit(127);
        } else {
            SilenceInChild(STDOUT_FILENO);
        }
        SilenceInChild(STDERR_FILENO);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(started[1]);
    char ignored = 0;
    while (::read(started[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    ::close(started[0]);
    if (readOutput) ::close(pipe[1]);
    return {pid, pipe[0]};
}

void Stop(Child& child) {
    if (child.pid > 0) {
        ::kill(child.pid, SIGTERM);
        ::waitpid(child.pid, nullptr, 0);
    }
    if (child.output >= 0) ::close(child.output);
    child = {};
}

/// A virtual X display for as long as it lives, so that the game can open a real window with a software rasteriser.
class Display {
public:
    Display() {
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
        m_server.pid = ::fork();
        if (m_server.pid == 0) {
            ::close(pipe[0]);
            SilenceInChild(STDOUT_FILENO);
            SilenceInChild(STDERR_FILENO);
            const std::string fd = std::to_string(pipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     nullptr);
            ::_exit(127);
        }
        ::close(pipe[1]);
        char number[16] = {};
        const ssize_t got = ::read(pipe[0], number, sizeof number - 1);
        ::close(pipe[0]);
        if (got <= 0) throw std::runtime_error("Xvfb did not start");
        m_name = fmt::format(":{}", std::strtol(number, nullptr, 10));
    }
    ~Display() { Stop(m_server); }

    std::string Variable() const { return "DISPLAY=" + m_name; }

private:
    Child m_server;
    std::string m_name;
};

std::string TemporaryProfile(const char* what) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / fmt::format("pelluna-bench-{}-{}", what, ::getpid());
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    return profile.string();
}

/// From starting the program to the first frame that shows the game, over five launches of a fresh profile.
double MeasureLaunch() {
    const Display display;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const std::string profile = TemporaryProfile("launch");
        const auto start = Clock::now();
        Child child = Start({Beside("pelluna_bench").string(), LAUNCH_ARGUMENT, profile},
                            {display.Variable(), "SDL_VIDEODRIVER"}, true);
        char shown = 0;
        const bool ok = ::read(child.output, &shown, 1) == 1;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Stop(child);
        std::filesystem::remove_all(profile);
        if (!ok) throw std::runtime_error("the game showed no frame");
        times.push_back(ms);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// The most memory that a process has held since it started its program, in kB; none once it has ended.
std::optional<long> HighWaterMark(pid_t pid) {
    std::ifstream file(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return std::nullopt;
}

/// The most memory that a process holds that plays a busy run, drawn by the software rasteriser. Read from the
/// process while it runs: what wait4 reports also counts the copy of this one that the child was forked from.
double MeasurePeakMemory() {
    Child child = Start({Beside("pelluna_bench").string(), "run_frame_ms"}, {"LIBGL_ALWAYS_SOFTWARE=1"}, false);
    long peak = 0;
    int status = 0;
    while (::waitpid(child.pid, &status, WNOHANG) == 0) {
        if (const std::optional<long> seen = HighWaterMark(child.pid)) peak = std::max(peak, *seen);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the measured process failed");
    return static_cast<double>(peak) / 1024;
}

/// Seconds of processor time that a process and its threads have had.
double CpuSeconds(pid_t pid) {
    std::ifstream file(fmt::format("/proc/{}/stat", pid));
    std::string line;
    std::getline(file, line);
    // The fields after the name, which is in brackets and may hold spaces; utime and stime are the 12th and 13th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::stoll(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// All that a child started to be read writes on its standard output, once it has ended; none unless it succeeded.
std::optional<std::string> OutputOf(Child& child) {
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(child.output, buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(got));
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.output);
    child = {};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

/// Runs xdotool on the display, and gives its standard output.
std::string XDoTool(const Display& display, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child tool = Start(command, {display.Variable()}, true);
    const std::optional<std::string> output = OutputOf(tool);
    if (!output) throw std::runtime_error("xdotool failed");
    return *output;
}

/// The game in a real window at home, once the player has left it: the window first has the focus, as one that the
/// player was using, and is then hidden, which takes the focus away. The share of one core that it then takes.
double MeasureIdleCpu() {
    const Display display;
    const std::string profile = TemporaryProfile("idle");
    Child game = Start({Beside("pelluna").string(), "--profile", profile, "--size", "540x960"},
                       {display.Variable(), "SDL_VIDEODRIVER"}, false);
    const std::string window =
        XDoTool(display, {"search", "--sync", "--onlyvisible", "--pid", std::to_string(game.pid)});
    const std::string id = window.substr(0, window.find('\n'));
    XDoTool(display, {"windowfocus", "--sync", id});
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double playing = CpuSeconds(game.pid);
    XDoTool(display, {"windowunmap", "--sync", id});
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const double before = CpuSeconds(game.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = CpuSeconds(game.pid) - before;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fmt::print(stderr, "idle_cpu_percent: {:.0f} processor seconds before it was left\n", playing);
    Stop(game);
    std::filesystem::remove_all(profile);
    return used / seconds * 100;
}

/// The draw calls of a frame of the busy run and of the full home, each in three processes of its own at once: the
/// largest difference between two processes of the same frame. The same inputs should give the same frame.
double MeasureDrawCallSpread() {
    std::vector<Child> children;
    children.reserve(3);
    for (int i = 0; i < 3; ++i) {
        children.push_back(Start({Beside("pelluna_bench").string(), "run_draw_calls", "home_draw_calls"},
                                 {"LIBGL_ALWAYS_SOFTWARE=1"}, true));
    }
    std::map<std::string, std::vector<double>> calls;
    for (Child& child : children) {
        const std::optional<std::string> output = OutputOf(child);
        if (!output) throw std::runtime_error("the measured process failed");
        std::istringstream lines(*output);
        std::string name;
        for (double value = 0; lines >> name >> value;) calls[name].push_back(value);
    }
    double spread = 0;
    for (const auto& [name, values] : calls) {
        if (values.size() != children.size()) throw std::runtime_error(name + " was not measured in every process");
        const auto [fewest, most] = std::ranges::minmax(values);
        fmt::print(stderr, "draw_call_spread: {} from {} to {}\n", name, fewest, most);
        spread = std::max(spread, most - fewest);
    }
    if (calls.size() != 2) throw std::runtime_error("the processes gave no draw calls");
    return spread;
}

/// Figures of this program, each measured in turn in a process of its own: name and value.
std::map<std::string, double> FiguresInProcess(const std::vector<std::string>& names) {
    std::vector<std::string> command{Beside("pelluna_bench").string()};
    command.insert(command.end(), names.begin(), names.end());
    Child child = Start(command, {"LIBGL_ALWAYS_SOFTWARE=1"}, true);
    const std::optional<std::string> output = OutputOf(child);
    if (!output) throw std::runtime_error("the measured process failed");
    std::map<std::string, double> figures;
    std::istringstream lines(*output);
    std::string name;
    for (double value = 0; lines >> name >> value;) figures[name] = value;
    for (const std::string& wanted : names) {
        if (!figures.contains(wanted)) throw std::runtime_error(wanted + " was not measured");
    }
    return figures;
}

/// The median, over three processes, of one figure over another that the same process measured just after it:
/// both under the same load. Each pair is told on the error stream.
double RatioInProcesses(const char* ratio, const std::string& over, const std::string& under) {
    std::vector<double> ratios;
    for (int i = 0; i < 3; ++i) {
        std::map<std::string, double> figures = FiguresInProcess({over, under});
        fmt::print(stderr, "{}: {} {:.2f} over {} {:.2f}\n", ratio, over, figures[over], under, figures[under]);
        ratios.push_back(figures[over] / figures[under]);
    }
    std::ranges::sort(ratios);
    return ratios[1];
}

/// The same sprites as `sprites_ms` drawn by another engine, Debian's "love", in a window of a virtual display: its
/// median frame, or nothing when it is not installed.
std::optional<double> PeerSprites(const Display& display, int count) {
    Child peer =
        Start({"love", Beside("peer").string()},
              {display.Variable(), fmt::format("SPRITES={}", count), count > 10'000 ? "RUNS=30" : "RUNS=200"}, true);
    const std::optional<std::string> output = OutputOf(peer);
    if (!output || output->empty()) return std::nullopt;
    return std::stod(*output);
}

/// This engine's sprites frame over the other's, each in a process of its own, in turn, three times: the median.
/// Not a number when the other engine is not installed.
double SpritesOverPeer(const char* ratio, const std::string& figure, int count) {
    const Display display;
    std::vector<double> ratios;
    for (int i = 0; i < 3; ++i) {
        const double own = FiguresInProcess({figure})[figure];
        const std::optional<double> peer = PeerSprites(display, count);
        if (!peer) {
            fmt::print(stderr, "{}: love is not installed, or drew nothing\n", ratio);
            return std::nan("");
        }
        fmt::print(stderr, "{}: {} {:.2f} over love's {:.2f}\n", ratio, figure, own, *peer);
        ratios.push_back(own / *peer);
    }
    std::ranges::sort(ratios);
    return ratios[1];
}

/// Set in the launched game: the draw calls made before the frame began, and whether to stop at the first frame that
/// makes any.
long long s_drawCallsBefore = 0;
bool s_stopAtFirstPicture = false;
const FrameHook s_frameBegins(FramePhase::INPUT, [] { s_drawCallsBefore = Graphics::DrawCalls(); });
const FrameHook s_frameEnds(FramePhase::END, [] {
    if (s_stopAtFirstPicture && Graphics::DrawCalls() > s_drawCallsBefore) Engine::RequestQuit();
});

const Figure s_launch("launch_ms", MeasureLaunch, 3);
const Figure s_peakMemory("peak_rss_mb", MeasurePeakMemory, 3);
const Figure s_idleCpu("idle_cpu_percent", MeasureIdleCpu, 3);
const Figure s_drawCallSpread("draw_call_spread", MeasureDrawCallSpread, 3);
const Figure s_floorOverSprites(
    "floor_over_sprites", [] { return RatioInProcesses("floor_over_sprites", "floor_frame_ms", "sprites_ms"); }, 3);
const Figure s_runOverFloor(
    "run_over_floor", [] { return RatioInProcesses("run_over_floor", "run_frame_ms", "floor_frame_ms"); }, 3);
const Figure s_homeOverFloor(
    "home_over_floor", [] { return RatioInProcesses("home_over_floor", "home_frame_ms", "floor_frame_ms"); }, 3);
const Figure s_largeWindow(
    "large_window_ratio", [] { return RatioInProcesses("large_window_ratio", "run_frame_large_ms", "run_frame_ms"); },
    3);
const Figure s_spritesOverPeer(
    "sprites_over_love", [] { return SpritesOverPeer("sprites_over_love", "sprites_ms", 10'000); }, 3);
const Figure s_spritesOverPeer100k(
    "sprites_100k_over_love", [] { return SpritesOverPeer("sprites_100k_over_love", "sprites_100k_ms", 100'000); }, 3);

}  // namespace

// The game's own start and frames, as its main runs them, up to the first frame that draws anything, which is the
// loading screen; once that is on the screen, a byte on the standard output.
int LaunchAndShowOneFrame(const char* profile) {
    Window window({.title = "Pelluna", .size = Vec2Int(540, 960)});
    window.ReportDisplay();
    const Platform platform({.profile = profile});
    Platform::Device().SetDensity(Screen::Dpi());
    if (!Resources::Mount(std::make_shared<FolderContent>(FolderContent::BesideExecutable("content")))) return 1;
    Audio::OpenDevice();
    {
        Application application(Application::FIRST_SCENE, Platform::Flush);
        s_stopAtFirstPicture = true;
        application.Run(window);
        Graphics::Finish();
        if (::write(STDOUT_FILENO, "1", 1) != 1) return 1;
    }
    return 0;
}
