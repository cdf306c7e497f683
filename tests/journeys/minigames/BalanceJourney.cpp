/*
 * Plays the balance game with a pilot that builds a centred tower up to a target score and then
 * topples it on purpose, and checks the score in the game, the saved stats and the leaderboard.
 */
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/balance/MinigameBalance.h"
#include "minigames/balance/MinigameBalanceItem.h"

namespace {

class BalanceJourney : public MinigameJourney {
protected:
    Ref<MinigameBalance> Balance() const { return Game().As<MinigameBalance>(); }

    /// Drops each pebble when it swings over the top of the tower, until `target`; then drops one far out.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameBalance> balance = Balance();
            const Ref<MinigameBalanceItem> item = balance->CurrentItem();
            if (!balance->IsStarted() || !item) return;
            ShotOnce(balance->Score() == 6, "minigames/balance/playing");
            // The first pebble has none beneath it, so it is aimed at the decoration's root; later
            // ones at the last pebble stacked.
            const float below = balance->Stack().empty() ? Find(m_decoration + "/root")->Position().x
                                                         : balance->Stack().back()->Owner()->Position().x;
            const float d = std::abs(item->Owner()->Position().x - below);
            // With a target of 8, pebbles at scores 0 to 7 drop within 0.08 of the centre. At 8
            // the pilot waits until the pebble is more than 1.0 away; that drop topples the tower
            // yet scores, giving 9.
            if (balance->Score() < target ? d < 0.08f : d > 1.0f) TapAt(At(0.5f, 0.5f));
        };
    }
};

}  // namespace

TEST_F(BalanceJourney, ATowerOfCentredPebblesStandsAndALeaningOneTopples) {
    LaunchWith("decoSetMG6");
    SignInToGames();
    StartGame();
    Play(Pilot(8), 180);
    EXPECT_EQ(Balance()->Score(), 9) << "The toppling pebble scores too.";
    FinishGame("minigames/balance/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("Balance"), 9);
    WaitUntil([] { return BoardBest("teeterpopScore") == 9; });
    EXPECT_TRUE(TookError("Achievement : Minigame ID not found.Balance")) << "no achievement counts this game";
}
