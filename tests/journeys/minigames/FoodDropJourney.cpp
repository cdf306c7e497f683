/*
 * Plays the falling-berry game twice through the real screen: once to a score of 12, then, after a
 * relaunch, to a lower score of 3. The pilot runs once per turn of Play(), reads the live game and
 * taps to swap the hands. The score, the saved statistic and the badge are compared afterwards,
 * and the second game must leave the best of 12 alone.
 */
#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/food/MinigameFood.h"
#include "minigames/food/MinigameFoodDrop.h"

namespace {

class FoodDropJourney : public MinigameJourney {
protected:
    Ref<MinigameFoodDrop> Drop() const { return Game().As<MinigameFoodDrop>(); }

    /// Swaps the hands whenever the lowest berry is over the wrong one, until the score reaches `target`; then lets
    /// the next berry land on the wrong hand.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameFoodDrop> drop = Drop();
            // An empty list has no lowest berry, and the iterator found below could not be
            // dereferenced.
            if (!drop->IsStarted() || drop->LiveFood().empty()) return;
            ShotOnce(drop->Score() == 6, "minigames/foodDrop/playing");
            const Ref<MinigameFood> lowest = *std::ranges::min_element(
                drop->LiveFood(), {}, [](const Ref<MinigameFood>& f) { return f->Owner()->Position().y; });
            const bool leftLane = lowest->Owner()->Position().x < drop->Owner()->Position().x;
            const bool red = lowest->Type() == MinigameFood::FoodType::RED;
            // True when the hand under the berry eats its colour. With red on the left, a blue
            // berry on the left gives (true == true) == false, so false: below the target that
            // brings a swap, and at the target the berry is left to land.
            const bool matches = (leftLane == drop->IsRedLeft()) == red;
            const bool wantsMatch = drop->Score() < target;
            if (matches != wantsMatch) TapAt(At(0.5f, 0.6f));
        };
    }
};

}  // namespace

TEST_F(FoodDropJourney, BerriesCaughtByTheRightHandScoreAndANewBestStaysOnTheBadge) {
    LaunchWith("decoSetMG3");
    EXPECT_EQ(BadgeBest(), "0");
    StartGame();
    Screenshot("minigames/foodDrop/start");
    Play(Pilot(12));
    EXPECT_EQ(Drop()->Score(), 12);
    FinishGame("minigames/foodDrop/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("FoodDrop"), 12);
    RunSeconds(1);
    Screenshot("minigames/foodDrop/home");
    EXPECT_EQ(BadgeBest(), "12");
    Relaunch();
    Relaunched();
    EXPECT_EQ(BadgeBest(), "12") << "The best survives a relaunch.";

    StartGame();
    Play(Pilot(3));
    FinishGame("minigames/foodDrop/lowerResults");
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("FoodDrop"), 12) << "A lower score leaves the best alone.";
    // Longer than the two seconds for which the badge shows the final score, here 3, before the
    // best returns.
    RunSeconds(2.5);
    EXPECT_EQ(BadgeBest(), "12");
}
