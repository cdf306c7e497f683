#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/render/Bitmap.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/Fluid.h"

// The aquarium grows while the player watches: the view pans fast and far to the new section, and the water over the
// tank stays one water all the way, with no straight upright edge running down it from the window's top to the tank.

namespace {

class HomeGrowsJourney : public Journey {
protected:
    /// The largest jump in colour from one column of the picture to the next over the water's upper band, above the
    /// tank and the planets, each column's jump the mean over its rows; and the median column's jump beside it. A
    /// straight upright edge in the water jumps in every row alike, where its curls mostly cancel out.
    static std::pair<double, double> LargestColumnJump(const Bitmap& picture) {
        const int width = picture.Width(), top = picture.Height() * 5 / 100, bottom = picture.Height() * 30 / 100;
        std::vector<double> jump;
        for (int x = 2; x < width - 2; ++x) {
            double sum = 0.0;
            for (int y = top; y < bottom; ++y) {
                const Color a = picture.Pixel(x - 1, y), b = picture.Pixel(x, y);
                sum += 255.0 * (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
            }
            jump.push_back(sum / (bottom - top));
        }
        std::vector<double> sorted = jump;
        std::sort(sorted.begin(), sorted.end());
        return {sorted.back(), sorted[sorted.size() / 2]};
    }
};

TEST_F(HomeGrowsJourney, AsTheAquariumGrowsTheViewPansToTheNewSectionOverWaterWithNoSeam) {
    Resize(540, 960);
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
    TapAt(At(0.5f, 0.55f));
    WaitFor("homeScreen/go");
    SimulateWater();
    RunSeconds(4);
    const Ref<GameStateHome> home = Game::State()->StateHome();
    Game::Inventory()->AwardItem("aquariumExpand", 1);
    Game::Instance()->StartSequence(home->SequenceAquariumExpand({}));
    const float startX = Game::Camera()->Position().x;
    double worst = 0.0, worstMedian = 0.0;
    float worstAt = 0.0f;
    for (int i = 0; i < 40; ++i) {
        RunSeconds(0.15);
        const auto [most, median] = LargestColumnJump(Screenshot(fmt::format("home/grows/{:02}", i)));
        std::printf("grow %02d held %d camera x %.2f: largest column jump %.1f, median %.1f\n", i,
                    int(Game::Fluid()->WaterHeldInView()), Game::Camera()->Position().x, most, median);
        if (most > worst) {
            worst = most;
            worstMedian = median;
            worstAt = Game::Camera()->Position().x;
        }
    }
    EXPECT_GT(Game::Camera()->Position().x - startX, 2.0f) << "the view went to the new section";
    // Measured at seeds 1 and 7402: scrolled round the walls, the water showed a seam that jumped 42 against a median
    // of 2.4 as the view set off; held, no column jumps more than 15.
    EXPECT_LT(worst, 25.0) << "an upright seam in the water at camera x " << worstAt << " (median " << worstMedian
                           << ")";
}

}  // namespace
