#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include "aquarium/characters/ClamPearl.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "soak/SoakSettings.h"

// A monkey plays the real game: random taps, drags, back keys, resizes, focus changes and clock jumps, and every so
// often it checks that back keys and taps still lead home. SOAK_SEED picks the draws and SOAK_FRAMES the length of
// each run (500,000 frames between the runs by default), so `SOAK_FRAMES=1000000 ./test soak Monkey` plays longer.

namespace {

/// The process's resident memory, in kilobytes.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct SaveKind {
    const char* name;
    bool returning;
    int seedOffset;
    bool late = false;
};

class MonkeySoak : public Journey, public testing::WithParamInterface<SaveKind> {
protected:
    static constexpr const char* HOME = "homeScreen/go";

    /// A player some weeks in: the lessons learned, an aquarium grown once with the volcano, fish, a decoration, and
    /// shells and gems to spend.
    static Preferences LateSave() {
        return {{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions", "best", "achievementToastSeen"],
                              "m_values": [40, 35, 6200, 1]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen",
                    "fishPanelAvailable", "decoPanelAvailable", "profileScreen", "shopAvailable", "pearls", "rocks",
                    "mailboxAppear", "mailboxTutorial", "evolve", "optionsHint", "events", "eventCalendar",
                    "quests"]})"},
                {"OWNED_ITEMS", R"({"Items": [
                    {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "crabRed", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "pufferSun", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "jellyRose", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "coralFan", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2},
                    {"ItemId": "aquariumExpand", "ItemClass": "aquariumExpand", "RemainingUses": 1, "ackLevel": 2}]})"},
                {"currencies",
                 R"({"currencies": [{"m_code": "ST", "localBal": 4000}, {"m_code": "GM", "localBal": 60}]})"}};
    }

    std::mt19937 m_random;
    long m_frames = 0;
    int m_faults = 0;
    int m_errors = 0;
    int m_leaves = 0;
    // What led up to a fault: the last changes of what the player faced, and the last lines of the log.
    // The log may be written from any thread.
    std::mutex m_trailLock;
    std::deque<std::string> m_trail;
    std::string m_lastLook;
    std::atomic<long> m_framesSeen = 0;

    // What led to the first errors, which are told at the end.
    std::vector<std::string> m_errorTrails;

    // A clock set back is reported, and mended, by the prizes: that is no fault.
    static constexpr const char* CLOCK_SET_BACK = "Prize timestamp is in the future";
    Log::Sink m_errorCount{[this](LogLevel level, std::string_view message) {
        const bool counted = level >= LogLevel::ERROR && message.find(CLOCK_SET_BACK) == std::string_view::npos;
        if (counted) ++m_errors;
        static constexpr std::string_view NOISE[] = {"StateSaveContainer", "Achievement Type", "Fluid Init",
                                                     "Applying Skin", "RGBA8"};
        if (std::ranges::none_of(NOISE, [&](std::string_view noise) { return message.find(noise) != message.npos; }))
            Remember(fmt::format("log: {}", message.substr(0, 160)));
        if (counted) KeepTrailOfError();
    }};

    void Remember(std::string line) {
        const std::lock_guard lock(m_trailLock);
        m_trail.push_back(fmt::format("{:>7} {}", m_framesSeen.load(), line));
        if (m_trail.size() > 300) m_trail.pop_front();
    }

    /// The game state, the home's sub-state and what holds the player up, in one line.
    static std::string Look() {
        if (!Game::Instance() || !Game::State()) return "no game";
        std::string look = Game::State()->CurrentStateID();
        if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && Game::State()->IsHome()) {
            look += " " + home->GetCurrentHomeState();
            if (home->IsInTransition()) look += " in-transition";
            if (home->UiHome() && home->UiHome()->IsAwardPanelShowing()) look += " award";
        }
        if (const Ref<UI> ui = Game::Ui()) {
            if (ui->DialogManager().IsDialogUp()) look += " dialog";
            if (ui->ShowingHint()) look += " hint";
        }
        if (Time::Scale() != 1.0f) look += fmt::format(" time-scale {}", Time::Scale());
        return look;
    }

    void WatchTheTrail() {
        EveryFrame([this] {
            ++m_framesSeen;
            std::string look = Look();
            if (look != m_lastLook) Remember(m_lastLook = std::move(look));
        });
    }

    std::string Trail(size_t lines = SIZE_MAX) {
        const std::lock_guard lock(m_trailLock);
        std::string trail;
        for (size_t i = m_trail.size() > lines ? m_trail.size() - lines : 0; i < m_trail.size(); ++i)
            trail += m_trail[i] + "\n";
        return trail;
    }

    void KeepTrailOfError() {
        std::string trail = Trail(60);
        const std::lock_guard lock(m_trailLock);
        if (m_errorTrails.size() < 3) m_errorTrails.push_back(std::move(trail));
    }

    static bool HomeInTransition() {
        if (!Game::Instance() || !Game::State() || !Game::State()->IsHome()) return false;
        const Ref<GameStateHome> home = Game::State()->StateHome();
        return home && home->IsInTransition();
    }

    static std::string State() { return Game::Instance() && Game::State() ? Game::State()->CurrentStateID() : "none"; }

    /// What holds the back key and the taps back, for the report of a way home that was not found.
    static std::string Holding() {
        const Ref<UI> ui = Game::Instance() ? Game::Ui() : nullptr;
        if (!ui) return "no interface";
        return fmt::format("back key ignored {}, hint {}, blocker {}, dialog {}, exit state {}, screen {}x{}",
                           ui->ShouldIgnoreBackKey(), ui->ShowingHint(), ui->IsShowingWatingBlocker(),
                           ui->DialogManager().IsDialogUp(), Game::Instance()->IsInExitState(), Screen::Width(),
                           Screen::Height());
    }

    void NoWayHome(const std::string& when, int seed) {
        ++m_faults;
        ADD_FAILURE() << "no way home " << when << " in state " << State() << ", seed " << seed << " (" << Holding()
                      << "); these can be tapped:\n"
                      << Tappable() << "what led here:\n"
                      << Trail();
        Screenshot(fmt::format("failed/monkey-{}-{}", seed, m_faults));
    }

    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void Frames(int count) {
        RunFrames(count);
        m_frames += count;
        ComeBackIfLeft();
    }

    /// A player who said yes to leaving the game comes back to it later.
    void ComeBackIfLeft() {
        if (Game::Instance()) return;
        ++m_leaves;
        Relaunch(TimeSpan::FromMinutes(Below(600)));
    }

    static std::vector<std::string> TappablePaths() {
        std::vector<std::string> paths;
        std::istringstream lines(Tappable());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) paths.push_back(line);
        return paths;
    }

    /// Taps what the path names if a finger can reach it now; runs no frames otherwise.
    bool TapIfReachable(const std::string& path) {
        const std::optional<Vec2> point = Sight::TouchPoint(Sight::Match(path));
        if (!point) return false;
        TapAt(*point);
        m_frames += 1;
        return true;
    }

    void OneStep() {
        const float pick = Unit();
        if (pick < 0.35f) {
            const std::vector<std::string> paths = TappablePaths();
            if (!paths.empty()) {
                const std::string& path = paths[size_t(Below(int(paths.size())))];
                Remember("tap " + path);
                TapIfReachable(path);
            }
        } else if (pick < 0.55f) {
            const Vec2 point = At(Unit(), Unit());
            Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
            TapAt(point);
            m_frames += 1;
        } else if (pick < 0.70f) {
            const int frames = 3 + Below(30);
            const Vec2 from = At(Unit(), Unit()), to = At(Unit(), Unit());
            Remember(fmt::format("swipe {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
            Swipe(from, to, frames / 60.0);
            m_frames += frames;
        } else if (pick < 0.76f) {
            Remember("back");
            PressBack();
        } else if (pick < 0.79f) {
            static constexpr int SHAPES[][2] = {{540, 960}, {540, 1200}, {960, 540}, {320, 480}};
            const auto& shape = SHAPES[Below(4)];
            Remember(fmt::format("resize {}x{}", shape[0], shape[1]));
            Resize(shape[0], shape[1]);
        } else if (pick < 0.82f) {
            const TimeSpan away = TimeSpan::FromSeconds(Below(3) == 0 ? Below(200'000) : Below(120));
            Remember(fmt::format("away {} s", away.TotalSeconds()));
            LeaveApp();
            ReturnToApp(away);
            m_frames += 1;
        } else if (pick < 0.85f) {
            // Both ways: a player who sets the clock back, or forward by days.
            const double hours = (Unit() - 0.4f) * 24 * (Below(4) == 0 ? 30 : 1);
            Remember(fmt::format("calendar {:+.1f} h", hours));
            MoveCalendar(TimeSpan::FromHours(hours));
            m_frames += 1;
        } else if (pick < 0.90f && State() == "IN_GAME") {
            // A finger held still on the control zone, as the first run's lesson asks: the run stands still
            // without one.
            const int frames = 60 + Below(240);
            Remember(fmt::format("hold the finger for {} frames", frames));
            Press(At(0.5f, 0.1f));
            Frames(frames);
            Release();
        }
        Frames(1 + Below(Below(5) == 0 ? 240 : 20));
    }

    /// "Choose a pearl", says the open clam, and a player does.
    bool TapAPearl() {
        std::vector<Ref<SceneObject>> pearls;
        for (const Ref<ClamPearl>& pearl : Scene::FindComponents<ClamPearl>()) pearls.push_back(pearl->Owner());
        if (pearls.empty()) return false;
        const std::optional<Vec2> point = Sight::TouchPoint({pearls[size_t(Below(int(pearls.size())))]});
        if (!point) return false;
        Remember("tap a pearl");
        TapAt(*point);
        return true;
    }

    /// Back keys, taps on whatever closes or goes on, and taps anywhere, until home shows; false if it never does.
    bool FindWayHome() {
        static const char* const WAYS_ON[] = {"close", "back",  "home", "ok",  "continue", "collect", "skip",   "done",
                                              "next",  "later", "no",   "yes", "play",     "claim",   "resume", "quit"};
        Remember("looking for the way home");
        // Yes to the question of quitting is a way home too, by way of the start: the search begins afresh after it,
        // a few times, so that the start's own scenes do not use up the attempts.
        int leaves = m_leaves, fresh = 0;
        for (int attempt = 0; attempt < 60; ++attempt) {
            ComeBackIfLeft();
            if (m_leaves != leaves && fresh < 5) {
                leaves = m_leaves;
                ++fresh;
                attempt = 0;
            }
            if (CanTap(HOME)) return true;
            // Held sideways, the home is a picture without buttons; a player who finds nothing to press turns the
            // phone upright.
            if (attempt == 20 && Screen::Width() > Screen::Height()) Resize(540, 960);
            // Back, a way on, a tap anywhere, another way on: a back key that brings the quit dialog leaves a
            // second chance at what the screen offers once the dialog has been said no to.
            if (attempt % 4 == 0) {
                // Not while the home is still moving to what was tapped (the clam opening, say): a player waits for
                // it, where a back key would ask whether to quit.
                if (!HomeInTransition()) {
                    Remember("back");
                    PressBack();
                } else {
                    // What holds the home then is mostly talk and prizes that say "Tap to continue", one tap a
                    // line: a player taps through them, where one tap in four attempts left the search spent on
                    // the clam's words before its prize had been seen.
                    const Vec2 point = At(0.2f + 0.6f * Unit(), 0.2f + 0.6f * Unit());
                    Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
                    TapAt(point);
                }
            } else if (attempt % 4 == 2 && State() == "IN_GAME") {
                // A run waits for a finger to steer, and ends when the fish is steered into something.
                Press(At(0.5f, 0.2f));
                for (int wiggle = 0; wiggle < 4; ++wiggle) MoveTo(At(Unit(), 0.1f + 0.3f * Unit()), 0.5);
                Release();
                m_frames += 120;
            } else if (attempt % 4 == 2 && !TapAPearl()) {
                // Talk and hints go on with a tap anywhere.
                const Vec2 point = At(0.2f + 0.6f * Unit(), 0.2f + 0.6f * Unit());
                Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
                TapAt(point);
            } else if (attempt % 4 != 2) {
                std::vector<std::string> ways;
                for (const std::string& path : TappablePaths()) {
                    std::string last = path.substr(path.rfind('/') + 1);
                    // A go button launches: the machines' aim swings until GO is pressed, and the home holds itself
                    // in transition all the while, so no back key is pressed there.
                    const bool isGo = last == "go" || last.ends_with("Go");
                    for (char& c : last) c = char(std::tolower(c));
                    const auto isWayOn = [&](const char* way) { return last.find(way) != std::string::npos; };
                    if (isGo || std::ranges::any_of(WAYS_ON, isWayOn)) ways.push_back(path);
                }
                if (!ways.empty()) {
                    const std::string& way = ways[size_t(Below(int(ways.size())))];
                    Remember("tap " + way);
                    TapIfReachable(way);
                }
            }
            // A run ends by itself when the fish is left alone.
            Frames(attempt < 30 ? 60 : 600);
        }
        return CanTap(HOME);
    }
};

TEST_P(MonkeySoak, APlayerCanAlwaysGetBackHome) {
    const int seed = EnvOr("SOAK_SEED", 1) + GetParam().seedOffset;
    const long frames = EnvOr("SOAK_FRAMES", 125'000);
    m_random.seed(uint32_t(seed));
    std::printf("monkey seed %d (SOAK_SEED=%d reruns it)\n", seed, seed - GetParam().seedOffset);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    WatchTheTrail();

    // A new player starts in the first run, which only steering ends; home is checked for once it has been seen.
    if (GetParam().late) {
        Launch(LateSave());
    } else if (GetParam().returning) {
        LaunchReturning();
    } else {
        Launch();
    }
    bool seenHome = GetParam().returning ? FindWayHome() : false;
    if (GetParam().returning && !seenHome) {
        NoWayHome("after the launch", seed);
    }
    long nextCheck = m_frames + 3000;
    // A long run under the sanitisers tells how far it has come, in case it must be stopped.
    const auto started = std::chrono::steady_clock::now();
    long nextProgress = 10'000;
    while (m_frames < frames && (seenHome || !GetParam().returning)) {
        OneStep();
        if (m_frames >= nextProgress) {
            nextProgress += 10'000;
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
            std::printf("monkey played %ld frames in %lld s\n", m_frames, static_cast<long long>(seconds));
            std::fflush(stdout);
        }
        if (!seenHome) {
            seenHome = CanTap(HOME);
        } else if (m_frames >= nextCheck) {
            nextCheck = m_frames + 3000;
            if (!FindWayHome()) {
                NoWayHome(fmt::format("at frame {}", m_frames), seed);
                Relaunch();
                if (!FindWayHome()) break;
            }
        }
        if (Below(20'000) == 0) Relaunch(TimeSpan::FromHours(Below(48)));
    }
    if (!seenHome) {
        NoWayHome("ever, from the first run", seed);
    }
    for (const std::string& trail : m_errorTrails)
        std::printf("an error was logged, seed %d, after:\n%s", seed, trail.c_str());
    std::printf("monkey_frames %ld\nmonkey_leaves %d\nmonkey_faults %d\n", m_frames, m_leaves, m_faults + m_errors);
    EXPECT_EQ(m_faults + m_errors, 0) << "seed " << seed;
    while (TookError(CLOCK_SET_BACK)) {
    }
}

INSTANTIATE_TEST_SUITE_P(FromEarlyAndLateSaves, MonkeySoak,
                         testing::Values(SaveKind{"NewPlayer", false, 0}, SaveKind{"NewPlayerAgain", false, 1000},
                                         SaveKind{"Returning", true, 2000}, SaveKind{"Late", true, 3000, true}),
                         [](const testing::TestParamInfo<SaveKind>& info) { return std::string(info.param.name); });

using RunsInOneProcess = Journey;

TEST_F(RunsInOneProcess, MemoryStopsGrowingAfterTheTenthRun) {
    const int runs = std::max(EnvOr("SOAK_RUNS", 100), 30);
    // One reading swings with what the allocator and the threads happen to hold at that moment, the more so on a busy
    // machine: the growth is that of the straight line that fits every reading after the tenth, from its first to its
    // last, so that no single reading decides it.
    std::vector<long> resident;
    for (int run = 1; run <= runs; ++run) {
        LaunchReturning();
        WaitFor("homeScreen/go");
        Tap("homeScreen/go");
        RunSeconds(4);
        Quit();
        if (run > 10) resident.push_back(ResidentKb());
    }
    double meanRun = 0, meanKb = 0;
    for (size_t i = 0; i < resident.size(); ++i) meanRun += double(i), meanKb += double(resident[i]);
    meanRun /= double(resident.size()), meanKb /= double(resident.size());
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < resident.size(); ++i) {
        covariance += (double(i) - meanRun) * (double(resident[i]) - meanKb);
        variance += (double(i) - meanRun) * (double(i) - meanRun);
    }
    const double slope = covariance / variance, first = meanKb - slope * meanRun;
    const double growth = 100.0 * slope * double(resident.size() - 1) / first;
    std::printf("rss_runs %d\nrss_growth_percent %.2f\n", runs, growth);
    EXPECT_LT(growth, 2.0);
}

}  // namespace
