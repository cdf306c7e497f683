#include <algorithm>
#include <optional>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/scene/SceneObject.h"
#include "foundation/scene/Tags.h"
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
    /// How far from a pickup's centre a tap takes it: the tap's radius and the pickup's.
    static constexpr float REACH = 1.0f;
    /// How far a tumbling pickup may move in the frames that a tap takes.
    static constexpr float ROOM = 0.3f;

    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    static int Pickups() { return Game::Entities()->GetNumActiveEntities("pickup"); }
    static std::vector<Ref<LevelEntPickup>> Active() {
        std::vector<Ref<LevelEntPickup>> active;
        Game::Entities()->DoOnActiveEntities<LevelEntPickup>("pickup",
                                                             [&](Ref<LevelEntPickup> p) { active.push_back(p); });
        return active;
    }
    /// Whether a finger at the point would take a pickup, with room for the frames that a tap takes.
    static bool NearAPickup(Vec2 point) {
        return std::ranges::any_of(Active(), [&](const Ref<LevelEntPickup>& pickup) {
            return glm::distance(pickup->Owner()->Position2D(), point) < REACH + ROOM;
        });
    }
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
    // Where it lies, a tap still takes it, unless it lies behind a button, which would take the tap for itself.
    const Ref<LevelEntPickup> landed = Resting().front();
    Home()->SetCameraTarget(landed->Owner()->Position2D(), false);
    RunSeconds(1.5);
    const Vec2 lies = ScreenPointOf(landed->Owner()->Position());
    const bool behindAButton = std::ranges::any_of(
        EventSystem::RaycastAll(lies), [](const RaycastResult& hit) { return hit.tag != Tags::IgnoreClicks; });
    if (!behindAButton) {
        TapAt(lies);
        EXPECT_FALSE(landed->IsSpawned());
    }

    // One behind a button is out of reach: a press on the button opens what the button opens and takes nothing.
    WaitUntil(IsPlayable);
    const Vec2 behind = Game::Camera()->GetWorldPosFromScreen(PointOf("homeScreen/topBar/options"));
    Home()->SpawnAquariumPickup(Game::Offers()->GetRandomPickupDrop(OfferManager::RandomPickupDrops::SPACE_DROP),
                                behind, {0, 0});
    Ref<LevelEntPickup> hidden;
    for (const Ref<LevelEntPickup>& pickup : Active()) {
        if (glm::distance(pickup->Owner()->Position2D(), behind) < 0.1f) hidden = pickup;
    }
    ASSERT_TRUE(hidden);
    const int shellsBehind = Game::Inventory()->GetCurrency("ST"), gemsBehind = Game::Inventory()->GetCurrency("GM");
    Tap("homeScreen/topBar/options");
    WaitUntil([] { return CanTap("optionsScreen/close"); });
    EXPECT_TRUE(hidden->IsSpawned()) << "the pickup behind the options button was taken";
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shellsBehind);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gemsBehind);
    hidden->Despawn();
    Tap("optionsScreen/close");
    WaitUntil(IsPlayable);

    // A popper near the view: a tap swells it until it bursts into a shower of shells.
    const Ref<AquariumPlacement> slot = Game::Aquarium()->FindPlacement("clamSmall1");
    ASSERT_TRUE(slot);
    const Ref<AquariumDecorationBase> tube = Game::Aquarium()->AddDecoration(Game::Inventory()->AwardItem("coralTube"));
    slot->PlaceDeco(tube, true);
    Home()->SetCameraTarget(tube->Owner()->Position2D(), false);
    RunSeconds(1.5);
    const int before = Pickups();
    // A press that takes a pickup taps nothing behind it, so the popper is pressed where none lies.
    const Vec2 tubeCentre = tube->Owner()->Position2D() + Vec2(0, 0.6f);
    std::optional<Vec2> press;
    for (const Vec2& offset : {Vec2(0), Vec2(0, 0.3f), Vec2(-0.3f, 0), Vec2(0.3f, 0), Vec2(0, -0.3f)}) {
        if (!press && !NearAPickup(tubeCentre + offset)) press = tubeCentre + offset;
    }
    ASSERT_TRUE(press) << "pickups lie all over the popper";
    TapAt(ScreenPointOf(Vec3(*press, tube->Owner()->Position().z)));
    WaitUntil([&] { return Pickups() >= before + 2; }, 3);
    RunSeconds(0.4);
    Screenshot("home/popperShells");

    // A tap on one as it tumbles through the water takes it, and any other that lies under the finger too, as a swipe
    // does; each is paid once.
    const int shells = Game::Inventory()->GetCurrency("ST");
    const int gems = Game::Inventory()->GetCurrency("GM");
    const std::vector<Ref<LevelEntPickup>> present = Active();
    std::vector<Vec2> where;
    Ref<LevelEntPickup> shell;
    for (const Ref<LevelEntPickup>& pickup : present) {
        where.push_back(pickup->Owner()->Position2D());
        if (!pickup->IsAquariumAtRest() && (!shell || pickup->Owner()->Position().y > shell->Owner()->Position().y))
            shell = pickup;
    }
    ASSERT_TRUE(shell);
    const Vec2 finger = shell->Owner()->Position2D();
    TapAt(ScreenPointOf(shell->Owner()->Position()));
    EXPECT_FALSE(shell->IsSpawned());
    int taken = 0, shellsTaken = 0;
    for (size_t i = 0; i < present.size(); ++i) {
        if (present[i]->IsSpawned()) continue;
        ++taken;
        shellsTaken += present[i]->Type() == LevelEntPickup::PickupType::COIN ? 1 : 0;
        EXPECT_LT(glm::distance(where[i], finger), REACH + ROOM) << "a pickup away from the finger was taken";
    }
    RunSeconds(0.5);
    EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::NORMAL) << "the tap took the shell and nothing behind it";
    // A shell is worth two, a gem one.
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 2 * shellsTaken);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + taken - shellsTaken);

    // The rest sink to the floor, in a section of the tank that shows.
    WaitUntil([&] { return std::ssize(Resting()) >= std::ssize(present) - taken; }, 20);
    for (const Ref<LevelEntPickup>& resting : Resting()) EXPECT_TRUE(resting->Owner()->ActiveInHierarchy());
}
