/*
 * Plants a kelp in the home aquarium and checks its motion twice: at rest, through the wave clock
 * on its material, and after a tap, through the speed factor. The rock is awarded and the aquarium
 * reset before the slot is looked up, and the camera is moved before the tap, whose point is
 * worked out in screen coordinates.
 */
#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/interactions/DecoInteractions.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"

namespace {

using HomeState = GameStateHome::HomeState;

class GrowerJourney : public Journey {
protected:
    // Null while the game has no state, so IsPlayable tests the state first.
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
};

}  // namespace

TEST_F(GrowerJourney, APlantedKelpSwaysWithTheWaterAndATapNearItsTopSetsItSwinging) {
    // Before the prize machine has been seen nothing falls from space, so no shell takes the tap.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"}});
    WaitUntil(IsPlayable);
    Game::Inventory()->AwardItem("rockMiddle");
    Home()->ResetAquarium();
    RunFrames(2);
    const Ref<AquariumPlacement> slot = Game::Aquarium()->FindPlacement("rockMiddle");
    ASSERT_TRUE(slot);
    ASSERT_FALSE(slot->IsBlocked());
    const Ref<AquariumDecorationBase> kelp = Game::Aquarium()->AddDecoration(Game::Inventory()->AwardItem("kelpTower"));
    slot->PlaceDeco(kelp, true);
    Home()->SetCameraTarget(kelp->Owner()->Position2D() + Vec2(0, 2), false);
    RunSeconds(1.5);

    ASSERT_FALSE(kelp->Interactions().empty());
    // Only the first interaction is looked at; one of another kind gives null and ends the test at
    // the assert.
    auto* grower = dynamic_cast<DecoInteractionGrower*>(kelp->Interactions().front().Get());
    ASSERT_TRUE(grower);
    // Drawn as a mesh that the water bends: the wave's clock runs on while the player watches.
    const Ref<MeshRenderer> drawing = grower->GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawing && drawing->SharedMesh());
    const float wave = drawing->ActiveMaterial().GetFloat("_WaveTime");
    RunSeconds(0.5);
    // The clock must gain one unit per second: from 2.0 it has to read between 2.45 and 2.55 here.
    EXPECT_NEAR(drawing->ActiveMaterial().GetFloat("_WaveTime"), wave + 0.5f, 0.05f);
    EXPECT_EQ(grower->SpeedFactor(), 0) << "at rest it sways only with the water";

    // Its tap box stands as tall as it has grown, so a finger near its top reaches it.
    const Ref<BoxCollider2D> box = grower->Owner()->GetComponentInParent<BoxCollider2D>();
    ASSERT_TRUE(box);
    const Bounds reach = box->WorldBounds();
    // At a grow scale of 1 the box must be at least 9 units tall, less a sliver for rounding.
    EXPECT_GE(box->Size().y, grower->GrowScale() * 10 * 0.9f - 1e-3f);
    Screenshot("home/growerAtRest");
    // A tenth of the height below the top edge: a box from 0 to 9 is touched at 8.1.
    TapAt(ScreenPointOf(Vec3(reach.center.x, reach.Max().y - reach.size.y * 0.1f, kelp->Owner()->Position().z)));
    RunFrames(2);
    EXPECT_GT(grower->SpeedFactor(), 5.0f) << "a tap winds up a quick swing";
    EXPECT_EQ(drawing->ActiveMaterial().GetFloat("_SpeedFactor"), grower->SpeedFactor());
    RunSeconds(0.3);
    Screenshot("home/growerSwing");
    RunSeconds(3);
    // Exactly zero, so the swing has to end and not merely fade, within about 3.3 seconds of the
    // tap.
    EXPECT_EQ(grower->SpeedFactor(), 0) << "and it settles again";
}
