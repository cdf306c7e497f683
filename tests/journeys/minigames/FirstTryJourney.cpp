#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "home/GameStateHome.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameTappable.h"
#include "minigames/hackysack/MinigameHackySack.h"
#include "minigames/memory/MemoryBulb.h"
#include "minigames/memory/MinigameMemory.h"

namespace {

/// A player new to a game: a tap now and then, not quite at the right moment. What a first try scores is printed.
class FirstTryJourney : public MinigameJourney, public testing::WithParamInterface<std::string> {
protected:
    std::function<void()> Beginner() {
        return [this] {
            if (++m_frames % 40 != 0) return;
            const Ref<Minigame> game = Game();
            // Beginners aim at what they can see: the ball, a bulb, or else anywhere over the game.
            if (const Ref<MinigameHackySack> hacky = game.As<MinigameHackySack>()) {
                TapWorld(hacky->Ball()->Owner()->Position() +
                         Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0));
            } else if (const Ref<MinigameMemory> memory = game.As<MinigameMemory>()) {
                const auto& bulbs = memory->Bulbs();
                TapWorld(bulbs[static_cast<size_t>(Random::Range(0, static_cast<int>(bulbs.size())))]
                             ->Sprite()
                             ->Owner()
                             ->Position());
            } else {
                TapAt(At(0.5f, 0.5f));
            }
        };
    }

    int m_frames = 0;
};

}  // namespace

TEST_P(FirstTryJourney, ScoresALittleAndEndsInTheHome) {
    LaunchWith(GetParam());
    // One try can be lucky or unlucky in its draws, so many beginners take a turn, each on draws of its own, and the
    // typical one is judged. TEST_SEED=2 brings other beginners, as it brings the launch other draws. Of 21 beginners a
    // lucky draw could still carry the middle score to 9 in the darts, where one beginner in four or five scores 8 or
    // more; of 41, at TEST_SEED 1, 2, 3, 777 and 4242, the middle score was at most 5 in every game.
    constexpr int TRIES = 41;
    const char* testSeed = std::getenv("TEST_SEED");
    const int offset = 100 * ((testSeed ? std::atoi(testSeed) : 1) - 1);
    std::vector<int> scores;
    for (int seed = 1; seed <= TRIES; ++seed) {
        Random::Seed(offset + seed);
        StartGame();
        Play(Beginner(), 240);
        scores.push_back(Game()->Score());
        std::printf("first try at %s, draw %d: %d\n", GetParam().c_str(), seed, scores.back());
        FinishGame("minigames/firstTry/" + GetParam());
        EXPECT_EQ(Ends(), seed) << "Each game ends once.";
    }
    std::ranges::sort(scores);
    EXPECT_LT(scores[TRIES / 2], 8) << "Skill, not luck, makes a big score.";
    // The two games that no achievement counts say so at each end.
    if (GetParam() == "decoSetMG5" || GetParam() == "decoSetMG6") EXPECT_TRUE(TookError("Minigame ID not found."));
}

INSTANTIATE_TEST_SUITE_P(EachGame, FirstTryJourney,
                         testing::Values("decoSetMG0", "decoSetMG1", "decoSetMG2", "decoSetMG3", "decoSetMG4",
                                         "decoSetMG5", "decoSetMG6"));

// A game's results take their tap to continue at the foot of the screen, where GO comes up as the home comes back: a
// player's tap given again there, as quickly as a finger taps or a moment later, starts no run.
TEST_F(FirstTryJourney, ATapGivenAgainOnAGamesResultsStartsNoRun) {
    LaunchWith("decoSetMG0");
    for (int seed = 1; Game() == nullptr || Game()->Score() == 0; ++seed) {
        ASSERT_LE(seed, 10) << "a beginner scores in one of ten tries";
        if (seed > 1) FinishGame("minigames/tapAgain/noScore");
        Random::Seed(seed);
        StartGame();
        Play(Beginner(), 240);
    }
    WaitFor("resultsMinigame/tapToContinue");
    RunSeconds(0.5);
    const Vec2 prompt = MiddleOf("resultsMinigame/tapToContinue");
    TapAt(prompt);
    const double left = Time::Now();
    while (Time::Now() - left < 1.8) {
        RunSeconds(0.2);
        TapAt(prompt);
        ASSERT_NE(Home()->GetCurrentHomeState(), GameStateHome::HomeState::STARTING_NORMALGAME)
            << "a run started at " << Time::Now() - left << " s";
    }
    WaitUntil(IsPlayable);
}
