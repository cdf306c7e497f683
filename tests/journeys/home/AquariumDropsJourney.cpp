#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "level/entities/LevelEntPickup.h"
#include "world/entities/EntityManager.h"

namespace {

using HomeState = GameStateHome::HomeState;

class AquariumDropsJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    static int Pickups() { return Game::Entities()->GetNumActiveEntities("pickup"); }
    static std::vector<Ref<LevelEntPickup>> Resting() {
        std::vector<Ref<LevelEntPickup>> resting;
        Game::Entities()->DoOnActiveEntities<LevelEntPickup>("pickup", [&](Ref<LevelEntPickup> pickup) {
            if (pickup->IsAquariumAtRest()) resting.push_back(pickup);
        });
        return resting;
    }
};

}  // namespace

TEST_F(AquariumDropsJourney, SomethingDriftsDownFromSpaceAndAPopperBurstsIntoShellsThatATapTakes) {
    // Once the prize machine has been seen, the home is open to what falls from space.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [4]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
    WaitUntil(IsPlayable);
    WaitUntil([] { return Pickups() >= 1; }, 3);
    const float top = Game::Camera()->GetWorldTop();
    RunSeconds(1.5);
    Screenshot("home/dropFromSpace");
    WaitUntil([] { return !Resting().empty(); }, 20);
    EXPECT_LT(Resting().front()->Owner()->Position().y, top - 4) << "it sinks to the floor of the tank";

    // A popper near the view: a tap swells it until it bursts into a shower of shells.
    const Ref<AquariumPlacement> slot = Game::Aquarium()->FindPlacement("clamSmall1");
    ASSERT_TRUE(slot);
    const Ref<AquariumDecorationBase> tube = Game::Aquarium()->AddDecoration(Game::Inventory()->AwardItem("coralTube"));
    slot->PlaceDeco(tube, true);
    Home()->SetCameraTarget(tube->Owner()->Position2D(), false);
    RunSeconds(1.5);
    const int before = Pickups();
    TapAt(ScreenPointOf(tube->Owner()->Position() + Vec3(0, 0.6f, 0)));
    WaitUntil([&] { return Pickups() >= before + 2; }, 3);
    RunSeconds(0.4);
    Screenshot("home/popperShells");

    // A tap on one as it tumbles through the water takes it.
    const int shells = Game::Inventory()->GetCurrency("ST");
    const int gems = Game::Inventory()->GetCurrency("GM");
    Ref<LevelEntPickup> shell;
    Game::Entities()->DoOnActiveEntities<LevelEntPickup>("pickup", [&](Ref<LevelEntPickup> pickup) {
        if (!pickup->IsAquariumAtRest() && (!shell || pickup->Owner()->Position().y > shell->Owner()->Position().y))
            shell = pickup;
    });
    ASSERT_TRUE(shell);
    const bool isShell = shell->Type() == LevelEntPickup::PickupType::COIN;
    TapAt(ScreenPointOf(shell->Owner()->Position()));
    RunSeconds(0.5);
    EXPECT_FALSE(shell->IsSpawned());
    EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::NORMAL) << "the tap took the shell and nothing behind it";
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST") + Game::Inventory()->GetCurrency("GM"), shells + gems + 1);
    if (isShell) EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 1);

    // The rest sink to the floor, in a section of the tank that shows.
    WaitUntil([&] { return static_cast<int>(Resting().size()) >= before + 1; }, 20);
    for (const Ref<LevelEntPickup>& resting : Resting()) EXPECT_TRUE(resting->Owner()->ActiveInHierarchy());
}
