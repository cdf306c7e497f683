#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "economy/defines/StatDefines.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "journeys/home/NewPlayer.h"
#include "level/Level.h"
#include "level/entities/LevelEntHazard.h"
#include "level/generator/LevelZone.h"
#include "ui/buttons/UIButtonPelluna.h"

namespace {

/// The home's buttons that open with the first lessons: the collection, the shop and the prize volcano's gift.
constexpr const char* LOCKED_AT_FIRST[] = {"homeScreen/collection", "homeScreen/shop", "homeScreen/prizes"};
/// The home's buttons that hop to draw the eye, in the order that the home tries them.
constexpr const char* HOPPING[] = {"homeScreen/collection", "homeScreen/shop", "homeScreen/events", "homeScreen/prizes",
                                   "homeScreen/go"};
/// Where the clam's words send the player, by their key: the button that the player goes to, or looks for once the
/// clam is done, unless a hint has taken it there meanwhile. With `go`, the player taps it then and there.
constexpr struct {
    const char* line;
    const char* button;
    bool go = false;
} CLAM_POINTS_AT[] = {
    {"CLAM/ONBOARDING_PRIZE_SCREEN_2", "homeScreen/prizes"},
    {"CLAM/ONBOARDING_MORE_PRIZES_1", "homeScreen/prizes"},
    {"CLAM/ONBOARDING_FISH_PANEL_AVAILABLE_1", "homeScreen/collection"},
    {"CLAM/ONBOARDING_DECO_PANEL_AVAILABLE_2", "homeScreen/collection"},
    {"CLAM/ONBOARDING_PROFILE_SCREEN_2", "homeScreen/collection"},
    {"CLAM/ONBOARDING_EVOLVE_2", "homeScreen/collection"},
    {"CLAM/ONBOARDING_MINIGAME_WON_1", "homeScreen/collection"},
    {"CLAM/ONBOARDING_CLAIM_ACHIEVEMENT_1", "homeScreen/collection", true},
    {"CLAM/ONBOARDING_SHOP_AVAILABLE_1", "homeScreen/shop"},
    {"CLAM/ONBOARDING_LARGE_DECO_SHOP_SPECIAL_1", "homeScreen/shop"},
    {"CLAM/ONBOARDING_MINIGAME_SHOP_SPECIAL_1", "homeScreen/shop"},
    {"CLAM/ONBOARDING_OPTIONS_HINT_1", "homeScreen/options"},
    {"CLAM/ONBOARDING_EVENTS_1", "homeScreen/events"},
    {"CLAM/ONBOARDING_EVENT_CALENDAR_1", "homeScreen/events"},
    {"CLAM/ONBOARDING_EVENT_MACHINE_1", "homeScreen/events"},
};

constexpr double EARLY_DEATH_SECONDS = 10;

/// A player new to the game, with a mouse: steers a quarter of a second late, looks a screen and a half ahead,
/// misjudges a little, goes only for what is nearly in its way, and taps what the clam, the hints and the hopping
/// buttons point at, and nothing else. It plays its first hour, and keeps the figures that the game's balance is held
/// to.
class NoviceJourney : public NewPlayerJourney {
protected:
    struct Figures {
        int runs = 0;                  ///< Normal runs, after the first play.
        int earlyDeaths = 0;           ///< Of those, ended within ten seconds of their start.
        int shells = 0;                ///< Won in those runs.
        int runsToFirstMission = -1;   ///< The normal runs flown until the first mission was done.
        double minutesToOpen = -1;     ///< Of play, until the collection, the shop and the volcano were all open.
        double minutesToVolcano = -1;  ///< Of play, until the volcano's first play.
        int prizePrice = 0;            ///< Shells, for a play of the volcano, as last seen.
        /// The longest that the home held the player on a return, from the arrival until it first waited for the
        /// player with nothing to answer: its seconds, and the taps that they took.
        double holdSeconds = 0;
        int holdTaps = 0;
    };

    static double Minutes(long frames) { return static_cast<double>(frames) / 3600.0; }

    /// After a tap on GO: off on the run, or held at home by the clam, whose prize came due as GO was tapped.
    static bool LeftForARun() {
        return State() != "HOME" || Home()->GetCurrentHomeState() != GameStateHome::HomeState::NORMAL ||
               IsVisible("homeScreen/clamPanel/chat/bubble");
    }

    /// Visible, on top, and a button that takes a tap.
    static bool Answers(const std::string& path) {
        const Ref<SceneObject> found = Find(path);
        if (!found || !CanTap(path)) return false;
        const Ref<UIButton> button = found->GetComponent<UIButton>();
        return !button || (button->Interactable() && !button->IsDisabled());
    }

    static std::string DeadWay(const std::string& pointer, const std::string& at) { return pointer + " -> " + at; }

    /// The player meets one dead end again and again as it tries the same way: each counts once.
    void DeadPointer(const std::string& pointer, const std::string& at) override {
        if (!m_deadWays.insert(DeadWay(pointer, at)).second) return;
        Screenshot(fmt::format("failed/novice-dead-{}", m_deadWays.size()));
        ADD_FAILURE() << pointer << " pointed at " << at << ", which does not answer";
        Keep();
    }

    /// The fish is in the water, not yet caught.
    static bool FishSwims() { return Game::Player() && Game::Player()->IsSpawned(); }

    /// For the diary, what most likely caught a fish last seen there: the nearest hazard, by its size.
    static std::string NearestHazard(Vec3 at) {
        std::string nearest = "no hazard";
        float best = 1e9f;
        for (const Ref<LevelEntHazard>& hazard : Scene::FindComponents<LevelEntHazard>()) {
            if (!hazard->Owner()->ActiveInHierarchy()) continue;
            const float distance = glm::distance(Vec2(hazard->Owner()->Position()), Vec2(at));
            if (distance >= best) continue;
            best = distance;
            nearest = fmt::format("a hazard of size {:.2f} {:.1f} away", hazard->Owner()->LocalScale().x, distance);
        }
        return nearest;
    }

    /// Flown as a new player flies: until the fish is caught, or, for one that lives long, a few minutes.
    void FlyRun(double) override {
        // A new player's finger is down as soon as the fish swims, whatever the opening still shows over it: the
        // advert's offer and the mission's card keep the run from pausing for some seconds, not from steering.
        WaitUntil([] { return State() != GameStateNormalGame::ID || Game::Player(); });
        const Ref<GameStateNormalGame> run = Game::State()->StateNormal();
        const bool firstPlay = run->DoingFirstPlay();
        // The run is the player's once its opening is over, as its pause button shows: the mission's card and the
        // advert's offer before that are no time survived. It ends as the fish is caught, not as the results come.
        long handedOver = -1, caught = -1;
        std::string caughtIn;
        Vec3 swamAt(0);
        const auto play = [this, run, &handedOver, &caught, &caughtIn, &swamAt](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                RunFrames();
                if (State() != GameStateNormalGame::ID) continue;
                if (handedOver < 0 && run->CanPause()) handedOver = m_frames;
                if (caught >= 0) continue;
                if (FishSwims()) {
                    swamAt = Game::Player()->Owner()->Position();
                    continue;
                }
                caught = m_frames;
                const Ref<LevelZone> zone = run->Level() ? run->Level()->GetCurrentZone() : nullptr;
                caughtIn = fmt::format("{} at difficulty {:.2f} by {}", zone ? zone->Id() : "",
                                       run->Level() ? run->Level()->DifficultyModifier() : 0, NearestHazard(swamAt));
            }
        };
        const long start = m_frames;
        RunPilot pilot(play, RunPilot::Novice(m_seed * 1000 + static_cast<unsigned>(m_figures.runs)));
        pilot.Fly(240, [] { return State() != GameStateNormalGame::ID; });
        pilot.Lift();
        // Past that, the runs would only be long: the rest is given up.
        RunPilot kamikaze(play, {.clearance = 0.3f, .pickupPull = 0, .seekHazards = true});
        kamikaze.Fly(60, [] { return State() != GameStateNormalGame::ID; });
        kamikaze.Lift();
        WaitUntil([] { return State() != GameStateNormalGame::ID; });
        // Caught before the opening was over, the fish had no time of the player's; one that left by a wormhole
        // lived until it left.
        const long end = caught >= 0 ? caught : m_frames;
        const double lived = handedOver >= 0 && handedOver <= end ? Minutes(end - handedOver) * 60 : 0;
        Log(fmt::format("  {} lived {:.1f} s of {:.1f} s in the run, {}, scores {}, shells {}",
                        Game::Instance()->GetSelectedCharacter(), lived, Minutes(end - start) * 60,
                        caught >= 0 ? "caught in " + caughtIn : "left by a wormhole", Game::State()->Score(),
                        Game::Inventory()->SessionCoins()));
        if (firstPlay) return;
        ++m_figures.runs;
        m_figures.earlyDeaths += lived < EARLY_DEATH_SECONDS ? 1 : 0;
        // Won in the run, and banked once the player leaves its results.
        m_figures.shells += Game::Inventory()->SessionCoins();
        if (m_figures.runsToFirstMission < 0 && Game::Stats().GetStatPersistent(StatDefines::MISSIONS_COMPLETED) > 0)
            m_figures.runsToFirstMission = m_figures.runs;
        Keep();
    }

    void Looked(const std::string& state) override {
        // A run or a play of the volcano that a lesson sent the player to is play: it ends the hold.
        if (state == GameStateNormalGame::ID || state == GameStatePrize::ID) m_arrived = -1;
        if (state == "HOME" && m_lookedAt != "HOME" && m_arrived < 0) {
            m_arrived = m_frames;
            m_pressesOnArrival = Presses();
        }
        m_lookedAt = state;
    }

    /// The home waits for the player: the hold since the arrival is over.
    void NoteTheHold() {
        if (m_arrived < 0) return;
        const double seconds = Minutes(m_frames - m_arrived) * 60;
        const int taps = Presses() - m_pressesOnArrival;
        m_arrived = -1;
        if (seconds <= m_figures.holdSeconds) return;
        m_figures.holdSeconds = seconds;
        m_figures.holdTaps = taps;
        Log(fmt::format("  the home held the player {:.0f} s, for {} taps", seconds, taps));
        Keep();
    }

    void NoteWhatHasOpened() {
        // Seen from the home at rest, where they wait for the player.
        const bool open =
            AtHome() && std::ranges::all_of(LOCKED_AT_FIRST, [](const char* path) { return Answers(path); });
        if (open && m_figures.minutesToOpen < 0) {
            m_figures.minutesToOpen = Minutes(m_frames);
            Log("  the collection, the shop and the volcano are open");
            Keep();
        }
        if (m_figures.minutesToVolcano < 0 && Game::Stats().GetStatPersistent(StatDefines::PLAYS_PRIZEMACHINE) > 0) {
            m_figures.minutesToVolcano = Minutes(m_frames);
            Keep();
        }
    }

    /// Whether the player has tapped `button`, by its path or its name, and seen it answer since the clam said `line`.
    bool AnsweredSince(const std::string& button, size_t line) const {
        for (const std::string& each : {button, button.substr(button.find('/') + 1)}) {
            const auto found = m_answeredAfter.find(each);
            if (found != m_answeredAfter.end() && found->second > line) return true;
        }
        return false;
    }

    /// Where the clam's words since it was last heard out sent the player, once its bubble has gone: the button to tap
    /// now, or empty. A button that the player has reached by a hint since the clam spoke is done with; one that it
    /// only looks for must answer, or it is a dead end.
    std::string ClamSentTo() {
        if (m_said.size() == m_clamLinesHeard || IsVisible("homeScreen/clamPanel/chat/bubble")) return "";
        std::string go;
        for (size_t line = m_clamLinesHeard; line < m_said.size(); ++line) {
            for (const auto& point : CLAM_POINTS_AT) {
                if (!m_said[line].starts_with(StringTable::Localise(point.line))) continue;
                ++m_clamPointsMet[point.line];
                if (point.go) {
                    go = point.button;
                } else if (!AnsweredSince(point.button, line)) {
                    Log(std::string("  looks for what the clam spoke of: ") + point.button);
                    if (!Answers(point.button)) DeadPointer("the clam", point.button);
                }
            }
        }
        m_clamLinesHeard = m_said.size();
        return go;
    }

    /// Once nothing else asks for the player: where the clam sent it, else the button that hops.
    void GoWhereThePlayerIsSent() {
        if (const std::string sent = ClamSentTo(); !sent.empty()) {
            Log("  goes where the clam said: " + sent);
            if (!Answers(sent)) return DeadPointer("the clam", sent);
            if (TapAnswers("the clam", sent, [&] { Tap(sent); })) RunSeconds(1);
            return;
        }
        for (const char* path : HOPPING) {
            const Ref<SceneObject> found = Find(path);
            const Ref<UIButtonPelluna> button = found ? found->GetComponent<UIButtonPelluna>() : nullptr;
            const bool collection = std::string(path) == "homeScreen/collection";
            if (collection && !(button && button->IsAttracting())) m_collectionLooks = 0;
            if (!button || !button->IsAttracting()) continue;
            if (!Answers(path)) {
                // Found dead once, it is left to hop: the player tries what hops next, or GO.
                if (m_deadWays.contains(DeadWay("the hopping button", path))) continue;
                return DeadPointer("the hopping button", path);
            }
            if (collection) {
                // The collection opens on the page seen last, or on the achievements while one has a prize to claim:
                // the player claims it, as the clam taught, and looks through its fish and decorations for what is
                // new. After a few looks that find nothing it lets the hopping be.
                if (++m_collectionLooks > 3) continue;
                Log("  looks for what is new in the collection");
                if (!TapAnswers("the hopping button", path, [&] { Tap(path); })) return;
                RunSeconds(1);
                for (int claims = 0; claims < 12 && CanTap("achievementRow/claim"); ++claims) ClaimAnAchievement();
                for (const char* tab : {"tabs/fish", "tabs/deco"}) {
                    if (!CanTap(tab)) continue;
                    Tap(tab);
                    RunSeconds(1.5);
                }
                return;
            }
            if (std::string(path) == "homeScreen/prizes" && CanPayAPlay()) {
                Log("  plays the prize machine");
                return PlayThePrizeMachine();
            }
            if (std::string(path) == "homeScreen/go") {
                Log(fmt::format("  goes for a run, {} shells", Game::Inventory()->GetCurrency("ST")));
                Tap(path);
                WaitUntil(LeftForARun);
                return;
            }
            Log(std::string("  taps the hopping ") + path);
            if (TapAnswers("the hopping button", path, [&] { Tap(path); })) RunSeconds(1);
            return;
        }
        // Nothing hops while the home's buttons are held: the GO is always there.
        if (CanTap("homeScreen/go")) {
            Tap("homeScreen/go");
            WaitUntil(LeftForARun);
        }
    }

    /// The first hour of a new player's play, from an empty profile, on a window of the phone's shape unless another
    /// is given.
    void PlayTheFirstHour(unsigned seed, bool online, Vec2Int window = {540, 960}) {
        m_seed = seed;
        m_online = online;
        // Until the hour is over it stands as a journey stopped short, which fails its aims.
        Keep();
        Random::Seed(static_cast<int>(seed));
        if (!online) Platform::Device().SetOnlineOverride(false);
        PlayInTheWindow(window.x, window.y);
        KeepHomeLessons();
        Watch();
        Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
        if (online) UseServer();
        // For tuning by hand: NOVICE_MINUTES=10 ./test Novice plays only the first ten minutes.
        const char* limit = std::getenv("NOVICE_MINUTES");
        const double minutes = limit ? std::atof(limit) : 60;
        int idle = 0;
        while (Minutes(m_frames) < minutes) {
            if (Game::Instance() && Game::Instance()->IsInited()) NoteWhatHasOpened();
            if (!HomeWaitsForThePlayer(idle)) continue;
            NoteTheHold();
            GoWhereThePlayerIsSent();
        }
        Screenshot(fmt::format("novice/hour-{}-{}", seed, online ? "online" : "offline"));
        for (const auto& [line, times] : m_clamPointsMet) Log(fmt::format("  heard {} {} times", line, times));
        m_finished = true;
        std::printf("%s", FiguresLine().c_str());
        Keep();
        Platform::Device().SetOnlineOverride(std::nullopt);
    }

    /// The seed's figures: `stopped 1` for a journey that has not played its hour out, or never will.
    std::string FiguresLine() {
        if (Game::Instance() && Game::Offers()) m_figures.prizePrice = Game::Offers()->GetPrizeMachineCost();
        const Figures& f = m_figures;
        return fmt::format(
            "seed {} {} runs {} early {} shells {} first_mission_runs {} minutes_to_open {:.2f} "
            "minutes_to_volcano {:.2f} dead_pointers {} prize_price {} hold_seconds {:.1f} hold_taps {} "
            "stopped {}\n",
            m_seed, m_online ? "online" : "offline", f.runs, f.earlyDeaths, f.shells, f.runsToFirstMission,
            f.minutesToOpen, f.minutesToVolcano, m_deadWays.size(), f.prizePrice, f.holdSeconds, f.holdTaps,
            m_finished ? 0 : 1);
    }

    /// For the long journeys, the figures so far to a file that `./test long` sums up. Kept as they change, so that a
    /// journey that fails, hangs or crashes on the way still counts.
    void Keep() {
        const char* folder = std::getenv("NOVICE_FIGURES");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file =
            std::filesystem::path(folder) / fmt::format("{}-{}", m_seed, m_online ? "online" : "offline");
        std::ofstream(file) << FiguresLine();
    }

    void TearDown() override {
        if (!m_finished) Keep();
        NewPlayerJourney::TearDown();
    }

    /// What holds in every seed: all is open within a quarter of an hour, the volcano is played within ten minutes,
    /// and nothing pointed at was dead.
    void ExpectTheFirstHourHeld() const {
        EXPECT_GE(m_figures.minutesToOpen, 0) << "the collection, the shop and the volcano never all opened";
        EXPECT_LE(m_figures.minutesToOpen, 15);
        EXPECT_GE(m_figures.minutesToVolcano, 0) << "the volcano was never played";
        EXPECT_LE(m_figures.minutesToVolcano, 10);
        EXPECT_EQ(m_deadWays.size(), 0u);
    }

    unsigned m_seed = 1;
    bool m_online = false;
    bool m_finished = false;
    Figures m_figures;
    std::set<std::string> m_deadWays;  ///< Each pointer and what it pointed at, that did not answer.
    size_t m_clamLinesHeard = 0;
    std::map<std::string, int> m_clamPointsMet;  ///< The clam's lines that send the player somewhere, as heard.
    int m_collectionLooks = 0;
    std::string m_lookedAt;
    long m_arrived = -1;  ///< The frame of the latest arrival at home, until the home waits for the player.
    int m_pressesOnArrival = 0;
};

}  // namespace

// Three of the seeds, each from an empty profile through the first hour: the same aims as the long journeys hold over
// twenty. `./test long` flies all twenty and prints the figures.
TEST_F(NoviceJourney, OfflineANewPlayerFindsTheirWayAroundInTheFirstHour) {
    PlayTheFirstHour(1, false);
    ExpectTheFirstHourHeld();
}

TEST_F(NoviceJourney, ANewPlayerFindsTheirWayAroundInTheFirstHourWithTheServer) {
    PlayTheFirstHour(2, true);
    ExpectTheFirstHourHeld();
}

TEST_F(NoviceJourney, OfflineAnotherNewPlayerFindsTheirWayAroundInTheFirstHour) {
    PlayTheFirstHour(3, false);
    ExpectTheFirstHourHeld();
}

// A desktop window is often wide: the same first hour in one, where the home and its lessons stand in the middle.
TEST_F(NoviceJourney, OfflineANewPlayerFindsTheirWayAroundInAWideWindow) {
    PlayTheFirstHour(4, false, {960, 540});
    ExpectTheFirstHourHeld();
}

class NoviceLongJourney : public NoviceJourney, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(NoviceLongJourney, TheFirstHour) {
    PlayTheFirstHour(static_cast<unsigned>(std::get<0>(GetParam())), std::get<1>(GetParam()));
    ExpectTheFirstHourHeld();
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoviceLongJourney, testing::Combine(testing::Range(1, 21), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return fmt::format("Seed{}{}", std::get<0>(info.param),
                                                std::get<1>(info.param) ? "Online" : "Offline");
                         });
