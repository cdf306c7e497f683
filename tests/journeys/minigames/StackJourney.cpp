#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/stack/MinigameStack.h"
#include "minigames/stack/MinigameStackItem.h"

namespace {

class StackJourney : public MinigameJourney {
protected:
    Ref<MinigameStack> Stack() const { return Game().As<MinigameStack>(); }

    /// How far the swinging block will be from the one below when a tap begun now lands, two frames on.
    float OffsetAtTap() {
        const Ref<MinigameStackItem> block = Stack()->CurrentBlock();
        const float x = block->Owner()->Position().x;
        const float velocity = block == m_lastBlock ? x - m_lastX : 0;
        m_lastBlock = block;
        m_lastX = x;
        return x + velocity * 2 - Stack()->Stack().back()->Owner()->Position().x;
    }

    /// Drops each block when it will land over the one below, within `slack` world units, until `target` blocks;
    /// then drops one as far out as it swings.
    std::function<void()> Pilot(int target, float slack) {
        return [this, target, slack] {
            const Ref<MinigameStack> stack = Stack();
            if (!stack->IsStarted() || !stack->CurrentBlock() || stack->Stack().empty()) return;
            const float d = std::abs(OffsetAtTap());
            ShotOnce(stack->Score() == 9, "minigames/stack/playing");
            if (stack->Score() < target ? d < slack : d > 2.5f) TapAt(At(0.5f, 0.5f));
        };
    }

    Ref<MinigameStackItem> m_lastBlock;
    float m_lastX = 0;
};

}  // namespace

TEST_F(StackJourney, WellTimedDropsKeepTheWidthAndAMissEndsTheGame) {
    LaunchWith("decoSetMG0");
    StartGame();
    Screenshot("minigames/stack/start");
    Play(Pilot(10, 0.09f));
    EXPECT_EQ(Stack()->Score(), 10);
    EXPECT_NEAR(Stack()->SizeRemaining(), 0, 0.001f) << "The miss leaves nothing to build on.";
    FinishGame("minigames/stack/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("Stack"), 10);
}

TEST_F(StackJourney, LooseDropsCutTheBlocksNarrowerUntilOneFallsOff) {
    LaunchWith("decoSetMG0");
    StartGame();
    float width = 2;
    int cuts = 0;
    Play([&] {
        const Ref<MinigameStack> stack = Stack();
        if (!stack->IsStarted() || !stack->CurrentBlock() || stack->Stack().empty()) return;
        const float d = std::abs(OffsetAtTap());
        if (d > 0.3f && d < 0.45f) {
            TapAt(At(0.5f, 0.5f));
            if (stack->SizeRemaining() > 0 && stack->SizeRemaining() < width - 0.01f) ++cuts;
            width = stack->SizeRemaining();
            if (cuts == 2) Screenshot("minigames/stack/cut");
        }
    });
    EXPECT_GE(cuts, 2) << "Each loose drop trims the next block.";
    EXPECT_LT(Stack()->Score(), 10) << "A careless stack does not get far.";
    FinishGame("minigames/stack/looseResults");
}

// A round that falls short of the best ends with its score held up on the sign for a moment, where the best stands
// before and after: not down at the foot of the sign's post.
TEST_F(StackJourney, TheScoreOfARoundShortOfTheBestIsHeldUpOnTheSign) {
    LaunchWith("decoSetMG0");
    GameOrvex::Stats().AdjustStat("Stack", 50, true);
    StartGame();
    const Ref<UIDecoMinigameScoreBadge> badge = Game()->Badge();
    const Vec3 best = badge->BestHolder()->Position();
    float furthest = -1;
    EveryFrame([&] {
        const Ref<SceneObject> score = badge->ScoreText()->Owner();
        // Once the round has been cleared away, as the sign takes the final score.
        if (Stack()->IsStarted() || !Stack()->Stack().empty() || !score->ActiveInHierarchy()) return;
        furthest = std::max(furthest, glm::distance(score->Position(), best));
        ShotOnce(true, "minigames/stack/heldScore");
    });
    Play(Pilot(3, 0.09f));
    RunSeconds(2.5);
    EveryFrame({});
    ASSERT_GE(furthest, 0) << "the final score was shown";
    EXPECT_LT(furthest, 0.3f) << "world units between the final score and where the best stands";
    FinishGame("minigames/stack/shortOfTheBest");
}
