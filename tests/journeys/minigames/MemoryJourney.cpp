/*
 * Plays the tune-repeating game for six rounds and then fails it with a wrong bulb. The pilot acts
 * only while the game takes input and reads the next bulb from it before each tap, so it needs no
 * memory of the tune itself. The test also taps once during the first tune, which must change
 * nothing.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/memory/MemoryBulb.h"
#include "minigames/memory/MinigameMemory.h"

namespace {

class MemoryJourney : public MinigameJourney {
protected:
    Ref<MinigameMemory> Memory() const { return Game().As<MinigameMemory>(); }
    void TapBulb(int index) { TapWorld(Memory()->Bulbs()[static_cast<size_t>(index)]->Sprite()->Owner()->Position()); }

    /// Repeats each tune, a tap every few frames, until `target` rounds; then taps a bulb that is not next.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameMemory> memory = Memory();
            if (!memory->AllowInput()) return;
            const int next = memory->CurrentBulbID();
            if (memory->CurrentRound() > target) {
                // The remainder wraps from the last bulb to the first: with four bulbs and 3 next,
                // it taps bulb 0.
                TapBulb((next + 1) % static_cast<int>(memory->Bulbs().size()));
                return;
            }
            TapBulb(next);
            RunFrames(4);
        };
    }
};

}  // namespace

TEST_F(MemoryJourney, RepeatedTunesScoreARoundEachAndAWrongBulbEndsTheGame) {
    LaunchWith("decoSetMG2");
    // A short settle, so that the tap below still falls within the opening tune.
    StartGame(0.8);
    TapBulb(0);
    EXPECT_EQ(Memory()->Score(), 0) << "A tap while the plant plays its tune is ignored.";
    WaitUntil([this] { return Memory()->AllowInput(); });
    Screenshot("minigames/memory/playerTurn");
    Play(Pilot(6));
    EXPECT_EQ(Memory()->Score(), 6);
    FinishGame("minigames/memory/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("Memory"), 6);
}
