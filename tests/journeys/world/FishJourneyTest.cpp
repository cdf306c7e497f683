#include <algorithm>
#include <cstdio>

#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fluid/Fluid.h"

namespace {

/// A player who has started the game before and pressed GO once, so that no intro fish shares the water and the home
/// plays no first look of its own, which would hold the camera.
constexpr const char* RETURNING_PLAYER = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";
constexpr const char* PAST_THE_FIRST_LOOK = R"({"points": ["pressGo", "firstStartup"]})";

class FishJourney : public Journey {
protected:
    void LaunchHome() {
        Launch({{"stats", RETURNING_PLAYER}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
        WaitUntil([] {
            const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
            return home && Game::State()->CurrentStateID() == "HOME" &&
                   home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
        });
        RunSeconds(1);
    }
};

TEST_F(FishJourney, TheGamesFishSwimInTheirOwnColoursWithTheirOwnFaces) {
    LaunchHome();
    SimulateWater();
    const Vec2 centre = Game::Camera()->Position();
    std::vector<Ref<Fish>> fish;
    const char* species[] = {"koiBlue", "koiGold", "pufferSun", "jellyRose", "mantaTeal", "squidViolet"};
    for (int i = 0; i < 6; ++i) {
        const int column = i % 2, row = i / 2;
        const Vec3 at(centre.x - 2.5f + 5.0f * float(column), centre.y + 4.0f - 3.5f * float(row), 0);
        fish.push_back(Game::Entities()->Spawn<Fish>("fish", species[i], at));
        ASSERT_TRUE(fish.back()) << species[i];
        fish.back()->SetScaleMultiplierAquarium();
    }
    RunSeconds(2.5);
    // Picked at home: a burst in its own colour, a glow and a squeak.
    fish[1]->DoSelectionEffects(false, false);
    RunSeconds(0.3);
    EXPECT_GT(fish[1]->GlowTimer(), 1.5f);
    Screenshot("world/fish/home");
    for (const auto& one : fish) {
        ASSERT_TRUE(one->IsSpawned());
        EXPECT_NE(one->GetAquariumMovement(), nullptr);
        EXPECT_GT(Math::Length(one->Position() - centre), 0.0f);
    }
    // A run's start: the first fish is steered, and paints its own colours.
    fish[0]->SetMovementType(Fish::MovementType::IN_GAME, true);
    fish[0]->InitSessionGame();
    Game::Camera()->SetTarget(Ref<ICameraTrackable>(fish[0].Get()), 2.0f);
    RunSeconds(2);
    Screenshot("world/fish/steered");
    EXPECT_TRUE(fish[0]->IsMovementTypeInGame());
    // Leaving in a puff of its species' own particle, it goes back to its pool.
    fish[5]->DoLevelUp();
    EXPECT_FALSE(fish[5]->IsSpawned());
    RunSeconds(0.5);
}

// Steered through a weave, the fish paints its own ink set behind it, and the wake fades once it has gone.
TEST_F(FishJourney, ASteeredFishLeavesAWakeInItsOwnColoursThatFades) {
    LaunchHome();
    SimulateWater();
    const Vec2 centre = Game::Camera()->Position();
    const Ref<Fish> fish = Game::Entities()->Spawn<Fish>("fish", "koiBlue", Vec3(centre - Vec2(0, 3), 0));
    ASSERT_TRUE(fish);
    fish->SetMovementType(Fish::MovementType::IN_GAME, true);
    fish->InitSessionGame();
    Game::Camera()->SetTarget(Ref<ICameraTrackable>(fish.Get()), 2.0f);
    // As at a run's launch: the home's level view gives way to one that rises with the fish.
    Game::Camera()->SetScrollLockVertical(centre.x);
    Press(At(0.5f, 0.5f));
    for (int i = 0; i < 4; ++i) {
        MoveTo(At(i % 2 ? 0.75f : 0.25f, 0.5f), 0.45);
        RunSeconds(0.25);
    }
    Release();
    RunSeconds(0.3);
    Screenshot("world/fish/wake");
    // The wake is behind the fish (below it, as it swims up); set A is the fish's own, B and C the zone's.
    int ownInk = 0;
    for (float dy = 0.5f; dy < 4.0f; dy += 0.25f) {
        for (float dx = -2.5f; dx <= 2.5f; dx += 0.25f) {
            ownInk = std::max<int>(ownInk, Game::Fluid()->GetInkColour(fish->Position() + Vec2(dx, -dy)).r);
        }
    }
    EXPECT_GT(ownInk, 60);
    const Vec2 behind = fish->Position() - Vec2(0, 1.5f);
    fish->SetActive(false);
    RunSeconds(8);
    int left = 0;
    for (float dx = -2.5f; dx <= 2.5f; dx += 0.25f)
        left = std::max<int>(left, Game::Fluid()->GetInkColour(behind + Vec2(dx, 0)).r);
    EXPECT_LT(left, ownInk / 4);
}

}  // namespace

// Setting off from home, the fish is the brightest thing in the water: its own ink lies behind it in a broad wake
// with a near-white core, not a thread.
TEST_F(FishJourney, SettingOffFromHomeTheFishLeavesABroadWakeOfItsOwnInk) {
    LaunchHome();
    SimulateWater();
    RunSeconds(10);
    const Ref<Fish> fish = Game::State()->StateHome()->GetSelectedFish();
    ASSERT_TRUE(fish);
    Tap("go");
    // Areas in square units round the fish, which turns as it sets off and so may have come from any side: where its
    // ink shows, and where it lies thick enough to reach the pale end of its ramp. Its way out is drawn anew each
    // time, some ways quicker than others, so the wake is taken at its fullest over the second it swims at home.
    constexpr float STEP = 0.1f;
    float wake = 0, pale = 0;
    for (int moment = 0; moment < 10; ++moment) {
        RunSeconds(0.1);
        int shows = 0, core = 0;
        for (float dy = -4.0f; dy <= 4.0f; dy += STEP) {
            for (float dx = -4.0f; dx <= 4.0f; dx += STEP) {
                const uint8_t own = Game::Fluid()->GetInkColour(fish->Position() + Vec2(dx, dy)).r;
                shows += own >= 60;
                core += own >= 200;
            }
        }
        wake = std::max(wake, float(shows) * STEP * STEP);
        pale = std::max(pale, float(core) * STEP * STEP);
        if (moment == 5) Screenshot("world/fish/settingOff");
    }
    std::printf("the fish's own wake covers %.2f square units, its pale core %.2f\n", wake, pale);
    EXPECT_GT(wake, 3.0f);
    EXPECT_GT(pale, 0.3f) << "the wake never lies thick enough to glow";
}
