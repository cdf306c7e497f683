/*
 * Checks the rules particular to single kinds of level entity, such as gates, orbitals and eggs,
 * and how a level treats them when it clears hazards or runs a powerup. Entities are spawned from
 * the game's own templates through the shared fixture, then updated by the manager or by the
 * level. Where a template draws at random, a test repeats the spawn or checks bounds instead of
 * one exact value. The frenzy test swaps in a state machine of its own, because the level has to
 * find a normal game state there.
 */
#include <cmath>

#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/LevelEntitiesFixture.h"
#include "level/entities/LevelEntBinary.h"
#include "level/entities/LevelEntEgg.h"
#include "level/entities/LevelEntGate.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntOrbital.h"

namespace {

using LevelKinds = LevelEntitiesFixture;

/// The angle of a point about the origin, counted clockwise from up, in whole degrees 1 to 360.
int DegreesFromUp(Vec3 local) {
    // Passing x before y measures from up and clockwise: (1, 0) gives 90, and (-1, 0) gives -90,
    // which becomes 270. Straight up gives 0 and becomes 360, the value expected of the last place
    // in a ring.
    int degrees = static_cast<int>(std::lround(std::atan2(local.x, local.y) * Math::RAD_TO_DEG));
    if (degrees <= 0) degrees += 360;
    return degrees;
}

}  // namespace

TEST_F(LevelKinds, AGateFarToOneSideKeepsOnlyItsInnerHalf) {
    struct Case {
        float x;
        bool left, right;
    };
    // At -3 the left half is dropped and at 3 the right one, while -2 is still near enough to the
    // middle to keep both.
    for (const Case& c : {Case{-3, false, true}, Case{3, true, false}, Case{0, true, true}, Case{-2, true, true}}) {
        SCOPED_TRACE(c.x);
        const Ref<LevelEntGate> gate = SpawnKind<LevelEntGate>("gate", "gateBasic", {c.x, 0, 0});
        EXPECT_EQ(gate->LeftGate()->ActiveSelf(), c.left);
        EXPECT_EQ(gate->RightGate()->ActiveSelf(), c.right);
        EXPECT_EQ(gate->HalfGap(), 10) << "wide open while no fish is near";
        m_entities->UpdateEntities();
        EXPECT_EQ(gate->HalfGap(), 10) << "and it keeps its opening without a fish";
        gate->Despawn();
    }
}

TEST_F(LevelKinds, AnOrbitalSpacesItsRingByWholeDegreesAndMirrorsOnTheRight) {
    // The number in the ring is drawn for each spawn, so one orbital would show a single count
    // between 4 and 6.
    for (int spawn = 0; spawn < 12; ++spawn) {
        const Ref<LevelEntOrbital> orbital = SpawnKind<LevelEntOrbital>("orbitalHazard", "orbitalRing", {}, 3);
        const int n = orbital->NumOrbitalObjs();
        ASSERT_GE(n, 4);
        ASSERT_LE(n, 6);
        std::vector<Ref<LevelEntHazard>> ring = orbital->Owner()->GetComponentsInChildren<LevelEntHazard>();
        ASSERT_EQ(static_cast<int>(ring.size()), n);
        for (int i = 0; i < n; ++i) {
            // The step is an integer division: a ring of five stands at 72, 144, 216, 288 and 360.
            // The counts 4, 5 and 6 all divide 360 evenly, so no gap is left at the end.
            EXPECT_EQ(DegreesFromUp(ring[i]->Owner()->LocalPosition()), (i + 1) * (360 / n));
            // This is a distance in the orbital's own space, so its spawn scale of 3 does not
            // enter.
            EXPECT_NEAR(glm::length(ring[i]->Owner()->LocalPosition()), 0.75f, 1e-4f);
        }
        const float spin = std::abs(orbital->RotationSpeed());
        // The side sets the sign of the spin outright instead of flipping it, so the expected
        // signs hold whichever way the orbital turned when spawned.
        orbital->SetSide(false);
        EXPECT_EQ(orbital->RotationSpeed(), spin);
        EXPECT_EQ(orbital->Owner()->LocalScale().x, -3) << "mirrored on the right";
        orbital->SetSide(true);
        EXPECT_EQ(orbital->RotationSpeed(), -spin);
        // The ring's hazards are entities in their own right and are despawned one by one before
        // their parent, so that the next round counts just its own children.
        for (const Ref<LevelEntHazard>& hazard : ring) hazard->Despawn();
        orbital->Despawn();
    }
}

TEST_F(LevelKinds, AnOrbitalWithAScaleRampIsLargestInTheMiddleOfItsRing) {
    const Ref<LevelEntOrbital> orbital = SpawnKind<LevelEntOrbital>("orbitalHazard", "orbitalCored", {}, 2);
    const std::vector<Ref<LevelEntHazard>> all = orbital->Owner()->GetComponentsInChildren<LevelEntHazard>();
    ASSERT_EQ(static_cast<int>(all.size()), orbital->NumOrbitalObjs() + 1) << "the core, then the ring";
    const Ref<TemplateOrbital> tpl = orbital->Template();
    const int n = orbital->NumOrbitalObjs();
    for (int i = 0; i < n; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        // The factor climbs from 0 at either end to 1 in the middle: a ring of five gets 0, 0.5,
        // 1, 0.5 and 0 of the way from the smallest scale to the largest.
        const float f = tpl->ScaleMin() + (1 - std::abs(along - 0.5f) * 2) * (tpl->ScaleMax() - tpl->ScaleMin());
        // Index i + 1 steps over the core, and the factor 2 is the orbital's own spawn scale,
        // which a local scale leaves out.
        EXPECT_NEAR(all[i + 1]->Owner()->LocalScale().x * 2, f, 1e-4f) << i;
    }
}

TEST_F(LevelKinds, AnEggSpinsByItsDrawnSpeedEveryFrameAndLeavesWhenCollected) {
    const Ref<LevelEntEgg> egg = SpawnKind<LevelEntEgg>("egg", "eggBasic");
    const float before = egg->Owner()->LocalEulerAngles().z;
    for (int frame = 0; frame < 10; ++frame) m_entities->UpdateEntities();
    const float turned = std::abs(egg->Owner()->LocalEulerAngles().z - before);
    // Ten frames at half a degree make 5; the bound sits a little lower to allow for rounding in
    // the angles.
    EXPECT_GT(turned, 4.9f) << "at least its smallest spin ten times, whatever the frame time";
    egg->SetPrizeIndex(3);
    EXPECT_EQ(egg->GetPrizeIndex(), 3);
    egg->Collect();
    EXPECT_FALSE(egg->IsSpawned());
}

TEST_F(LevelKinds, ACollectedPowerupKeepsTheZoneGoingLongerThanItself) {
    const Ref<Level> level = SceneObject::Create("level")->AddComponent<Level>();
    struct Case {
        PowerupDefinition powerup;
        float zoneLeft, after;
    };
    // Multiplier and frenzy lift a short timer to 21 and 15 seconds. The magnet case shows that a
    // longer timer is not cut down, and a shield leaves the timer alone.
    for (const Case& c : {Case{PowerupDefinition::MULTIPLIER, 3, 21}, Case{PowerupDefinition::MAGNET, 30, 30},
                          Case{PowerupDefinition::FRENZY, 3, 15}, Case{PowerupDefinition::SHIELD, 3, 3}}) {
        level->SetZoneDuration(c.zoneLeft);
        level->OnCollectedPowerup(c.powerup);
        EXPECT_EQ(level->ZoneTimer(), c.after) << static_cast<int>(c.powerup);
    }
}

TEST_F(LevelKinds, ClearingHazardsTakesTheirGroupsAlongAndLeavesThePickups) {
    const Ref<Level> level = SceneObject::Create("level")->AddComponent<Level>();
    const Ref<LevelEntBinary> binary = SpawnKind<LevelEntBinary>("binaryHazard", "binaryBasic", {0, 2, 0});
    const Ref<LevelEntOrbital> orbital = SpawnKind<LevelEntOrbital>("orbitalHazard", "orbitalCored", {0, 6, 0}, 3);
    SpawnKind<LevelEntHazard>("basicHazard", "hazardUrchin", {1, 0, 0});
    const Ref<LevelEntPickup> star = SpawnPickup("basicStar");
    // One urchin was spawned by hand, so a count above 3 shows that the groups' members sit in the
    // same pool as it does.
    ASSERT_GT(Active("basicHazard"), 3);

    level->ClearAllHazards();
    EXPECT_EQ(Active("basicHazard"), 0);
    EXPECT_FALSE(binary->IsSpawned());
    EXPECT_FALSE(orbital->IsSpawned());
    EXPECT_TRUE(star->IsSpawned());
}

TEST_F(LevelKinds, AFrenzyStreamsAStarEveryFifthOfASecondAndStopsWithIt) {
    AddData("streamRun", R"({"type": "GameStateNormalGame", "levelBlueprint": "@levelNormal",
                             "levelFirstPlayBlueprint": "@levelFirstPlay"})");
    AddData("streamMachine", R"({"type": "GameStateMachine", "splashState": "paySplash", "states": ["streamRun"]})");
    const Ref<GameStateMachine> machine = Resources::Require<GameStateMachine>("streamMachine");
    machine->Init();
    // The world must point at the new machine before the level runs; otherwise the recording state
    // would still be the current one.
    LevelWorld::UseInScene({m_entities, m_particles, machine, nullptr});
    const Ref<GameStateNormalGame> run = machine->GetState<GameStateNormalGame>();
    const Ref<Level> level = Instantiate(Resources::Require<SceneObject>("levelNormal"))->GetComponent<Level>();
    ASSERT_TRUE(run && level);

    // Returns the net change in active pickups. The entity manager is not updated here, so nothing
    // moves out of view and lowers the count.
    const auto streamFor = [&](double seconds) {
        const int before = Active("pickup");
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames();
            level->UpdatePowerups();
        }
        return Active("pickup") - before;
    };
    run->m_frenzyPowerupActive = true;
    // Two seconds are 120 frames and a fifth of a second is 12, which makes 10 stars; one more or
    // less depends on where the timer stood.
    EXPECT_NEAR(streamFor(2), 10, 1);
    run->m_frenzyPowerupActive = false;
    EXPECT_EQ(streamFor(1), 0);
}
