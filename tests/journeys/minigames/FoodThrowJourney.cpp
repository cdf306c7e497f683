/*
 * Plays the snack-catching game to a score of 10 and ends it on a burr, with the player signed in
 * so that the score also reaches a board. On each turn the pilot asks Incoming() for food within
 * reach and decides by its type whether to tap. The statistic, the board and the expected
 * achievement error are checked after the results.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/food/MinigameFood.h"
#include "minigames/food/MinigameFoodThrow.h"

namespace {

class FoodThrowJourney : public MinigameJourney {
protected:
    Ref<MinigameFoodThrow> Throw() const { return Game().As<MinigameFoodThrow>(); }

    /// The food that is about to fly over the mouth, if any: a snack or a burr.
    Ref<MinigameFood> Incoming() const {
        const float x = Throw()->Owner()->Position().x;
        for (const Ref<MinigameFood>& food : Throw()->LiveFood()) {
            const Vec3 at = food->Owner()->Position();
            // Distance still to fly, positive only while the food is approaching, from either
            // side. At a speed of -4, food 0.3 to the right of the mouth gives -0.3 * -1 = 0.3,
            // inside the window of 4 * 0.09 = 0.36. Food with no sideways speed has a window of
            // zero and is never chosen.
            const float ahead = (x - at.x) * (food->Speed().x > 0 ? 1.0f : -1.0f);
            if (ahead > 0 && ahead < std::abs(food->Speed().x) * 0.09f && at.y > Throw()->Owner()->Position().y + 1)
                return food;
        }
        return nullptr;
    }

    /// Snaps at every snack as it comes over the mouth and lets burrs by, until `target`; then snaps at a burr.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameFoodThrow> game = Throw();
            // Comes before the return below, which would leave on the very reach that the picture
            // has to show.
            ShotOnce(game->Score() == 4 && game->IsReaching(), "minigames/foodThrow/playing");
            if (!game->IsStarted() || game->IsReaching()) return;
            const Ref<MinigameFood> food = Incoming();
            if (!food) return;
            const bool good = food->Type() == MinigameFood::FoodType::RED;
            if (good == (game->Score() < target)) TapAt(At(0.5f, 0.5f));
        };
    }
};

}  // namespace

TEST_F(FoodThrowJourney, SnacksSnappedFromTheAirScoreAndABurrEndsTheGame) {
    LaunchWith("decoSetMG5");
    SignInToGames();
    StartGame();
    RunSeconds(2);
    Screenshot("minigames/foodThrow/flying");
    Play(Pilot(10), 180);
    EXPECT_EQ(Throw()->Score(), 10);
    FinishGame("minigames/foodThrow/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("FoodThrow"), 10);
    WaitUntil([] { return BoardBest("gulpalooScore") == 10; });
    EXPECT_TRUE(TookError("Achievement : Minigame ID not found.FoodThrow")) << "no achievement counts this game";
}
