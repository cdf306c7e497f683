#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "foundation/extensions/ExtensionsBounds.h"
#include "foundation/scene/Layers.h"
#include "home/AquariumEventType.h"
#include "level/entities/IFishFood.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/entities/EntityPool.h"
#include "world/fish/Fish.h"
#include "world/fish/FishExpressionManager.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fish/FishTemplate.h"
#include "world/fish/FishWorld.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

using Mode = Fish::MovementType;
using State = Fish::MovementAquarium::StateType;
constexpr float FRAME = 1.0f / 60;

/// Gives the tank's fish their turns, as the entity manager does in the game.
class TankUpdater : public Component {
public:
    SimpleEntityClass* m_fish = nullptr;

private:
    void Update() override { m_fish->UpdateEntities(); }
    void LateUpdate() override { m_fish->UpdateEntitiesLate(); }
};

/// A pellet for the tank's fish, on the food layer.
class TankFood : public Component, public IFishFood {
public:
    Ref<SceneObject> Transform() const override { return Owner(); }
    Vec2 Position() const override { return Owner()->Position2D(); }
    bool Consume() override { return !std::exchange(m_eaten, true); }
    bool IsConsumed() const override { return m_eaten; }

private:
    bool m_eaten = false;
};

/// The test tank: 9 by 16 units about the origin with a floor, and a pool of fish that update every frame.
class FishTank : public EngineTest {
protected:
    FishTank() {
        m_tank = Instantiate(Resources::Require<SceneObject>("fishTank"));
        m_class = std::make_unique<SimpleEntityClass>(Resources::Require<Fish>("fish"), 2, 1);
        m_class->Init(m_tank);
        m_tank->AddComponent<TankUpdater>()->m_fish = m_class.get();
        for (const char* species : {"tankRound", "tankLong", "tankCrab", "tankStill"})
            Resources::Require<FishTemplate>(species)->Init();
    }

    Ref<Fish> SpawnFish(const std::string& species, Vec2 position, float facing = 0.0f) {
        const Ref<Fish> fish = m_class->GetPool().Spawn().As<Fish>();
        fish->Init(Resources::Require<SceneObject>(species), Vec3(position, 0.0f), Math::RotationZ(facing), Vec3(1));
        return fish;
    }

    /// A fish steered in a run, with a finger put down at `fingerX` and held still for a frame.
    std::pair<Ref<Fish>, Fish::MovementPlaying*> SteeredFish(const std::string& species, Vec2 position, float fingerX) {
        const auto fish = SpawnFish(species, position);
        fish->SetMovementType(Mode::IN_GAME, true);
        Input::Inject::Press({fingerX, FINGER_Y});
        RunFrames(2);
        return {fish, static_cast<Fish::MovementPlaying*>(fish->CurrentMovement())};
    }

    /// Moves the finger sideways to `x`, one frame.
    static void DragTo(float x) {
        Input::Inject::Move({x, FINGER_Y});
        RunFrames(1);
    }

    static constexpr float FINGER_Y = 300;

    /// Screen pixels that the steering reads as `inches` of sideways input.
    static float PixelsFor(float input) { return input * FishWorld::ScaledDpi() / 0.5f; }

    Ref<SceneObject> m_tank;
    std::unique_ptr<SimpleEntityClass> m_class;
};

// The fish itself.

TEST_F(FishTank, AFreshFishSwimsAtHomeWithoutItsOwnInkAtItsNaturalSize) {
    const auto fish = SpawnFish("tankRound", {0, 0}, 30);
    ASSERT_NE(fish->GetAquariumMovement(), nullptr);
    EXPECT_FALSE(fish->CurrentMovement()->ShowEffects());
    EXPECT_EQ(fish->ScaleMultiplier(), 1);
    EXPECT_EQ(fish->SquashFactor(), 1);
    EXPECT_EQ(fish->GlowTimer(), 0);
    EXPECT_FLOAT_EQ(fish->Facing(), 30);
    EXPECT_EQ(fish->Transform()->LocalEulerAngles(), Vec3(0));
    EXPECT_EQ(fish->Body()->Sprite(),
              Resources::Require<SceneObject>("tankRound")->Find("body")->GetComponent<SpriteRenderer>()->Sprite());
}

TEST_F(FishTank, FacingsWrapByOneTurnAndAGlowLastsByItsStrength) {
    EXPECT_EQ(Fish::WrapRotation(-180), 180);
    EXPECT_EQ(Fish::WrapRotation(180), -180);
    EXPECT_EQ(Fish::WrapRotation(-179), -179);
    const auto fish = SpawnFish("tankRound", {0, 0});
    fish->SetFacing(190);
    EXPECT_FLOAT_EQ(fish->Facing(), -170);
    for (const auto [value, seconds] : {std::pair(-1.0f, 0.5f), {0.5f, 1.25f}, {3.0f, 2.0f}}) {
        fish->DoGlow(value);
        EXPECT_FLOAT_EQ(fish->GlowTime(), seconds) << value;
    }
    // A two-second glow starts at its peak and is halfway back after one.
    const Color rest = fish->BodyGlow()->Color();
    fish->DoSelectionEffects(false, true);
    RunFrames(1);
    EXPECT_GT(fish->BodyGlow()->Color().a, rest.a);
    RunSeconds(1 - FRAME);
    const float peakRaise = fish->BodyGlow()->Color().a - rest.a;
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(fish->BodyGlow()->Color().a, rest.a);
    // The peak is the rest alpha raised by 0.2 plus 0.3 of its saturation, so halfway is half of that.
    const float saturation = std::min(rest.ToHsv().y, 1.0f);
    EXPECT_NEAR(peakRaise, (0.2f + 0.3f * saturation) * 0.5f, 0.01f);
}

TEST_F(FishTank, AFishThatDespawnsItselfInItsOwnUpdateIsLeftAlone) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    int heard = 0;
    fish->SetMoveTarget({0, 0.1f}, Mode::CONTROLLED, Fish::ReachTargetAction::TO_AQUARIUM, [&](Fish& arrived) {
        ++heard;
        arrived.Despawn();
    });
    RunFrames(3);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(fish->IsSpawned());
    EXPECT_EQ(fish->CurrentMovement(), nullptr);
    EXPECT_EQ(m_class->GetPool().GetNumActive(), 0);
}

TEST_F(FishTank, APausedFrameMovesNoFishAndDividesByNothing) {
    const auto steered = SpawnFish("tankRound", {0, 0});
    steered->SetMovementType(Mode::IN_GAME, true);
    const auto home = SpawnFish("tankLong", {2, 2});
    const auto scripted = SpawnFish("tankRound", {-2, -2});
    scripted->SetMoveTarget({-2, 4}, Mode::CONTROLLED);
    RunSeconds(0.5);
    Time::SetScale(0);
    Input::Inject::Press({Screen::Width() * 0.5f, 300});
    std::vector<Vec3> before;
    for (const auto& fish : {steered, home, scripted}) before.push_back(fish->Transform()->Position());
    for (int i = 0; i < 30; ++i) {
        Input::Inject::Move({Screen::Width() * 0.5f + 20.0f * i, 300});
        RunFrames(1);
    }
    int index = 0;
    for (const auto& fish : {steered, home, scripted}) {
        EXPECT_EQ(fish->Transform()->Position(), before[index++]);
        EXPECT_FALSE(std::isnan(fish->SquashFactor()));
        EXPECT_FALSE(std::isnan(fish->CurrentMovement()->CombinedVelocity().x));
    }
    EXPECT_EQ(static_cast<Fish::MovementPlaying*>(steered->CurrentMovement())->Fuel(), 0);
}

// Steering in a run.

TEST_F(FishTank, ADragSteersTheFishWhichLeansIntoItAndStopsDeadAtTheColumnsSide) {
    float x = Screen::Width() * 0.5f;
    const auto [fish, steering] = SteeredFish("tankRound", {0, 0}, x);
    for (int i = 0; i < 8; ++i) DragTo(x += 6);
    EXPECT_GT(fish->Velocity().x, 5);
    EXPECT_GT(fish->Velocity().y, 0);
    // Heading right and up, the body has turned clockwise, toward the right.
    const float lean = Fish::WrapRotation(fish->Scaler()->LocalEulerAngles().z);
    EXPECT_LT(lean, -5);
    EXPECT_GT(lean, -90);

    for (int i = 0; i < 120; ++i) DragTo(x = std::min(x + 12, Screen::Width() * 0.9f));
    // At play width 9 the path keeps within 4.06 of the column's centre, without sideways speed or fuel.
    EXPECT_NEAR(fish->GetCenteredPos().x, 4.06f, 1e-4f);
    EXPECT_EQ(fish->Velocity().x, 0);
    EXPECT_EQ(steering->Fuel(), 0);

    // No fuel is left over, so the first move back takes it away from the side at once.
    DragTo(x - 10);
    EXPECT_LT(fish->Velocity().x, 0);
    EXPECT_LT(fish->GetCenteredPos().x, 4.06f);
}

TEST_F(FishTank, AFishBehindTheRunsSpeedIsSquashedAndOneRisingWithItKeepsItsShape) {
    const auto fish = SpawnFish("tankStill", {0, -6});
    fish->SetMovementType(Mode::IN_GAME, true);
    // Measured against the run's speed, a fish starting from rest falls behind: it is squashed.
    RunFrames(3);
    EXPECT_LT(fish->SquashFactor(), 0.9f);
    RunSeconds(3);
    EXPECT_NEAR(fish->Velocity().y, 6, 1e-3f);
    EXPECT_NEAR(fish->SquashFactor(), 1, 1e-3f);
    // Squash and size share the scaler: narrower and longer by the squash, and the size on every axis.
    fish->SetScaleMultiplier(0.6f);
    const float squash = fish->SquashFactor();
    const Vec3 scale = fish->Scaler()->LocalScale();
    EXPECT_NEAR(scale.x, 0.6f / squash, 1e-5f);
    EXPECT_NEAR(scale.y, 0.6f * squash, 1e-5f);
    EXPECT_EQ(scale.z, 0.6f);
}

TEST_F(FishTank, FingerTravelBecomesFuelThatBurnsIntoSidewaysSpeed) {
    // input, fuel after the frame, the sideways speed it aims at
    for (const auto [input, burn, target] :
         {std::tuple(0.1f, 3.6f, 36.0f), {0.2f, 4.5f, 45.0f}, {-0.1f, -3.6f, -36.0f}}) {
        const float x = Screen::Width() * 0.5f;
        const auto [fish, steering] = SteeredFish("tankRound", {0, 0}, x);
        DragTo(x + PixelsFor(input));
        EXPECT_NEAR(steering->InputVelocity(), input, 1e-4f);
        EXPECT_NEAR(steering->Fuel(), input * 1.2f - burn * FRAME, 1e-4f) << input;
        // Held, the speed closes a quarter of the gap in a sixtieth of a second.
        EXPECT_NEAR(fish->Velocity().x, target * 0.25f, 1e-3f) << input;
        Input::Inject::Release({x, FINGER_Y});
        RunFrames(1);
        fish->Despawn();
    }
}

// A slow machine's long frames steer as sixty a second do: a flick carries the fish as far, and a wiggle about one
// point brings it back there, rather than sending it back and forth ever wider.
TEST_F(FishTank, LongFramesSteerAsShortOnesDo) {
    const auto flickAndWiggle = [&](int framesPerSecond) {
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        const auto runFor = [&](float seconds) {
            for (int i = 0; i < Math::RoundToInt(seconds / frame); ++i) Engine::Frame(frame, false);
        };
        const float x = Screen::Width() * 0.5f;
        const auto [fish, steering] = SteeredFish("tankRound", {0, 0}, x);
        Input::Inject::Move({x + PixelsFor(0.1f), FINGER_Y});
        runFor(2);
        const float flicked = fish->GetCenteredPos().x;
        for (int swing = 0; swing < 8; ++swing) {
            for (const float to : {x + PixelsFor(0.3f), x - PixelsFor(0.1f), x + PixelsFor(0.1f)}) {
                Input::Inject::Move({to, FINGER_Y});
                runFor(0.25f);
            }
        }
        runFor(2);
        const float wiggled = fish->GetCenteredPos().x;
        Input::Inject::Release({x, FINGER_Y});
        RunFrames(1);
        fish->Despawn();
        return std::pair(flicked, wiggled);
    };
    const auto [flicked, wiggled] = flickAndWiggle(60);
    // Twelve times the input, as far as the fuel goes.
    EXPECT_NEAR(flicked, 1.2f, 0.05f);
    for (const int framesPerSecond : {30, 20, 12}) {
        const auto [slowFlicked, slowWiggled] = flickAndWiggle(framesPerSecond);
        EXPECT_NEAR(slowFlicked, flicked, 0.1f) << framesPerSecond;
        EXPECT_NEAR(slowWiggled, wiggled, 0.1f) << framesPerSecond;
    }
}

TEST_F(FishTank, ATouchAlongTheScreensEdgeIsIgnoredUntilItLeavesIt) {
    const float edge = Screen::Width() * 0.01f;
    const auto [fish, steering] = SteeredFish("tankRound", {0, 0}, edge);
    DragTo(edge + 0.005f * Screen::Width());
    EXPECT_EQ(steering->InputVelocity(), 0);
    EXPECT_EQ(steering->Fuel(), 0);
    DragTo(Screen::Width() * 0.1f);
    EXPECT_GT(steering->InputVelocity(), 0);
}

// Scripted moves, the prize level and wormholes.

TEST_F(FishTank, AScriptedFishSlowsForItsTargetAndIsHandedBackOnArrival) {
    const auto near = SpawnFish("tankRound", {0, 0});
    std::vector<Fish*> arrived;
    near->SetMoveTarget({0.1f, 0.1f}, Mode::CONTROLLED, Fish::ReachTargetAction::TO_AQUARIUM,
                        [&](Fish& fish) { arrived.push_back(&fish); });
    const auto far = SpawnFish("tankLong", {-2, -3});
    far->SetMoveTarget({-2, -2}, Mode::CONTROLLED);
    RunFrames(1);
    EXPECT_EQ(arrived, std::vector<Fish*>{near.Get()});
    EXPECT_NE(near->GetAquariumMovement(), nullptr);
    EXPECT_FALSE(near->MoveTarget());
    // One unit away, 15 units a second slow to half of it.
    EXPECT_NEAR(far->VelocityMagnitude(), 7.5f, 1e-4f);
    RunSeconds(3);
    // Held there, it drifts to a stop.
    EXPECT_LT(Math::Length(far->GetCenteredPos() - Vec2(-2, -2)), 0.25f);
    EXPECT_LT(far->VelocityMagnitude(), 0.01f);
    EXPECT_EQ(dynamic_cast<Fish::MovementControlled*>(far->CurrentMovement()), far->CurrentMovement());
}

TEST_F(FishTank, ACurveOfOneSecondEndsInTheFrameThatCompletesTheSecond) {
    const auto fish = SpawnFish("tankRound", {-3, -5});
    MathUtils::CatmullRomCurve2D curve(6);
    for (const Vec2& point : {Vec2(-3, -6), {-3, -5}, {0, -2}, {3, 1}, {3, 2}}) curve.AddPoint(point);
    int calls = 0;
    fish->SetMoveTargetCurve(curve, 1.0f, Fish::ReachTargetAction::HOLD, [&](Fish&) { ++calls; });
    RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(fish->GetCenteredPos().x, curve.GetPos(0.5f).x, 1e-3f);
    double ran = 0.5;
    while (calls == 0 && ran < 2) RunFrames(1), ran += FRAME;
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(ran, 1.0, 1.5 * FRAME);
}

TEST_F(FishTank, APrizeFishLosesItsExcessSpeedAndIsKeptNearTheCamera) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    // The prize fish falls with the world's gravity (the machine's pulls it up); none here, to see the damping alone.
    Physics::SetGravity({0, 0});
    fish->InitSessionPrize();
    ASSERT_TRUE(fish->IsMovementTypePrize());
    EXPECT_EQ(fish->RigidBody()->GravityScale(), 1.0f);
    EXPECT_NEAR(Math::Length(fish->RigidBody()->Velocity()), 40, 1e-3f);
    RunFrames(1);
    EXPECT_NEAR(Math::Length(fish->RigidBody()->Velocity()), 8 + 32 * 0.95f, 0.05f);
    fish->RigidBody()->SetVelocity({0, 0});
    fish->SetPosition({6, 0});
    RunFrames(1);
    EXPECT_NEAR(fish->Position().x, 4.5f, 1e-4f);
    // Leaving the prize level the fish carries on with its body's motion.
    fish->RigidBody()->SetVelocity({3, 4});
    fish->SetMovementType(Mode::AQUARIUM);
    EXPECT_EQ(fish->Velocity(), Vec2(3, 4));
}

TEST_F(FishTank, AFishLeavingThroughAWormholeSpiralsInAndShrinks) {
    const auto fish = SpawnFish("tankRound", {-3, 0});
    fish->SetVelocity(Vec2(0, 10));
    fish->RigidBody()->SetVelocity({0, 10});
    int calls = 0;
    fish->SetMoveTarget({1, 1}, Mode::WORMHOLE_EXIT, Fish::ReachTargetAction::HOLD, [&](Fish&) { ++calls; });
    auto* exit = fish->GetWormholeMovement();
    ASSERT_NE(exit, nullptr);
    RunFrames(1);
    // The first step is straight.
    EXPECT_NEAR(fish->Position().x, -3, 1e-4f);
    float last = exit->Spiral().GetDistance();
    for (int i = 0; i < 600 && calls == 0; ++i) {
        RunFrames(1);
        EXPECT_LE(exit->Spiral().GetDistance(), last);
        last = exit->Spiral().GetDistance();
    }
    EXPECT_GE(calls, 1);
    EXPECT_LE(Math::Length(fish->Position() - Vec2(1, 1)), 1.0f);
    EXPECT_LT(fish->ScaleMultiplier(), 0.5f);
    EXPECT_EQ(fish->SquashFactor() > 1, true);
}

// Ink.

TEST_F(FishTank, EachModePaintsTheWaterByHowItMoves) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    struct Case {
        Mode mode;
        bool ownInk;
        Vec2 velocity;
        int a, b, velocityStrength;
    };
    // Round fish: ink 40..200, velocity 30..120.
    for (const Case& c :
         {Case{Mode::AQUARIUM, false, {0, 0}, 0, 0, 0}, Case{Mode::AQUARIUM, false, {3, 0}, 0, 7, 10},
          Case{Mode::CONTROLLED, false, {30, 0}, 0, 80, 120}, Case{Mode::CONTROLLED, true, {0, 30}, 200, 0, 120},
          Case{Mode::PRIZE, true, {1, 1}, 200, 0, 0}, Case{Mode::IN_GAME, true, {0, 6}, 72, 0, 48}}) {
        fish->SetMovementType(c.mode, c.ownInk);
        fish->SetVelocity(c.velocity);
        fish->UpdateEffects();
        const auto ink = fish->InkBrush();
        EXPECT_EQ(ink->StrengthA(), c.a) << static_cast<int>(c.mode);
        EXPECT_EQ(ink->StrengthB(), c.b) << static_cast<int>(c.mode);
        EXPECT_EQ(fish->VelocityBrush()->Strength(), c.velocityStrength) << static_cast<int>(c.mode);
    }
}

// At home.

/// How far the point lies outside the tank's water, or 0 inside it.
float OutOfTank(Vec2 p) {
    const Rect tank = FishWorld::TankBounds();
    return std::max({tank.x - p.x, p.x - tank.Max().x, tank.y - p.y, p.y - tank.Max().y, 0.0f});
}

// A fish turns back as it comes out of the water, so that its centre may cross the edge by a frame's swim or two
// before it is turned, but no further and for no longer.
TEST_F(FishTank, AFishAtHomeWandersAboutAndStaysInTheTank) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    float travelled = 0;
    Vec2 last = fish->Position();
    int framesOut = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        RunFrames(1);
        travelled += Math::Length(fish->Position() - last);
        last = fish->Position();
        framesOut = OutOfTank(last) > 0 ? framesOut + 1 : 0;
        ASSERT_LT(OutOfTank(last), 0.2f) << i;
        ASSERT_LE(framesOut, 10) << i;
    }
    EXPECT_GT(travelled, 10);
    EXPECT_EQ(
        fish->GetAquariumMovement()->State() == State::SWIM || fish->GetAquariumMovement()->State() == State::PAUSED,
        true);
}

// Out of the water, past a wall's face or under the floor, as the home may let a fish out in an upright window, a fish
// heads straight back in however it faced, rather than swim on round a turn as wide as its speed makes it.
TEST_F(FishTank, AFishOutOfTheWaterHeadsStraightBackIn) {
    struct Case {
        const char* where;
        Vec2 at;
        float facing;  ///< Its heading, away from the water.
    };
    for (const Case& c : {Case{"beyond the left wall", {-6, -5}, -150}, Case{"beyond the right wall", {6, 2}, 20},
                          Case{"under the floor", {1, -9}, -80}}) {
        SCOPED_TRACE(c.where);
        const auto fish = SpawnFish("tankLong", c.at, c.facing);
        const float outAtFirst = OutOfTank(c.at);
        float furthest = 0;
        int frames = 0;
        for (; frames < 60 * 3 && OutOfTank(fish->Position()) > 0; ++frames) {
            RunFrames(1);
            furthest = std::max(furthest, OutOfTank(fish->Position()));
        }
        EXPECT_LT(furthest, outAtFirst + 0.3f);
        EXPECT_LT(frames, 60 * 2) << "it came back in";
        fish->Despawn();
    }
}

TEST_F(FishTank, AChaserRunsAfterTheFishInFrontOfItWhichFlees) {
    // Facing right, it looks for fish below it: the view lies along the facing's own angle.
    const auto chaser = SpawnFish("tankLong", {0, 3}, -90);
    const auto chased = SpawnFish("tankRound", {0, -1.2f});
    auto* hunting = chaser->GetAquariumMovement();
    auto* fleeing = chased->GetAquariumMovement();
    bool chased_seen = false, fled = false;
    for (int i = 0; i < 60 * 12 && !(chased_seen && fled); ++i) {
        RunFrames(1);
        if (hunting->State() == State::CHASE) {
            chased_seen = true;
            EXPECT_EQ(hunting->ChaseTarget().Get(), chased.Get());
        }
        if (fleeing->State() == State::EVADING) {
            fled = true;
            // It runs for a point away from the chaser.
            ASSERT_TRUE(chased->MoveTarget());
            EXPECT_GT(Math::Length(*chased->MoveTarget() - chaser->Position()),
                      Math::Length(chased->Position() - chaser->Position()));
        }
    }
    EXPECT_TRUE(chased_seen);
    EXPECT_TRUE(fled);
}

TEST_F(FishTank, AFishGoesForFoodFarEnoughAheadAndEatsIt) {
    const auto spawnFood = [&](Vec2 position) {
        const auto food = SceneObject::Create("pellet", m_tank);
        food->SetLayer(Layers::ToInt(Layers::LayerIds::Food));
        food->SetPosition(Vec3(position, 0));
        food->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::KINEMATIC);
        food->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
        return food->AddComponent<TankFood>();
    };
    // Facing 0 looks along +x for food.
    const auto near = spawnFood({1, 4});
    const auto fish = SpawnFish("tankRound", {-3, 4});
    RunFrames(1);
    EXPECT_NE(fish->GetAquariumMovement()->State(), State::HUNGRY);

    const auto far = spawnFood({3, -4});
    const auto hungry = SpawnFish("tankLong", {-3, -4});
    RunFrames(1);
    auto* movement = hungry->GetAquariumMovement();
    EXPECT_EQ(movement->State(), State::HUNGRY);
    EXPECT_EQ(movement->FoodTarget(), static_cast<IFishFood*>(far.Get()));
    RunSeconds(2);
    EXPECT_EQ(movement->State(), State::HUNGRY);
    EXPECT_LT(Math::Length(hungry->Position() - Vec2(3, -4)), 5);

    hungry->OnTryConsumeFood(far.Get());
    EXPECT_TRUE(far->IsConsumed());
    RunFrames(2);
    EXPECT_NE(movement->State(), State::HUNGRY);
    EXPECT_FALSE(near->IsConsumed());
}

TEST_F(FishTank, ASinkingFishFallsNoFasterThanItsSinkSpeedAndTurnsUpright) {
    const auto fish = SpawnFish("tankRound", {0, 6}, 60);
    auto* movement = fish->GetAquariumMovement();
    movement->ToSink();
    RunSeconds(2);
    EXPECT_EQ(movement->State(), State::SINK);
    EXPECT_LT(fish->Position().y, 5);
    EXPECT_GE(fish->Velocity().y, -5);
    EXPECT_LT(fish->Velocity().y, -3);
}

TEST_F(FishTank, ACrabLandsHopsOntoTheTerrainAndClingsWhileItFeelsIt) {
    // The sensor's reports are made by hand here: what the crab does with them is under test.
    const auto crab = SpawnFish("tankCrab", {0, -5}, 40);
    auto* movement = crab->GetAquariumMovement();
    EXPECT_EQ(movement->State(), State::PHYSICS);
    const Vec2 floor{0.5f, -6.8f}, up{0, 1};
    // Still falling for its first tenth of a second, it does not land.
    movement->OnSenseTerrain(floor, up);
    EXPECT_EQ(movement->State(), State::PHYSICS);
    RunSeconds(0.15);
    movement->OnSenseTerrain(floor, up);
    EXPECT_EQ(movement->State(), State::CRAB_HOP);
    for (int i = 0; i < 20 && movement->State() == State::CRAB_HOP; ++i) RunFrames(1);
    ASSERT_EQ(movement->State(), State::CRAB_CLING);
    // It sits on the contact, lifted along the normal by a little more than its radius.
    EXPECT_NEAR(crab->Position().x, floor.x, 1e-3f);
    EXPECT_GT(crab->Position().y, floor.y + 0.2f);
    EXPECT_LT(crab->Position().y, floor.y + 0.5f);
    for (int i = 0; i < 60; ++i) {
        movement->OnSenseTerrain(floor, up);
        RunFrames(1);
        ASSERT_EQ(movement->State(), State::CRAB_CLING) << i;
    }
    EXPECT_NEAR(crab->Facing(), 0, 1e-3f);
    // Feeling nothing for a tenth of a second, it lets go and falls for at least two.
    RunSeconds(0.2);
    EXPECT_EQ(movement->State(), State::PHYSICS);
    EXPECT_NEAR(movement->StateRecord().TimeDown(), 2 - 0.1f, 0.05f);
}

TEST_F(FishTank, ATapNearAFishThatChasesDrawsItAndAFarOneDoesNot) {
    const auto fish = SpawnFish("tankLong", {0, 0});
    RunFrames(1);
    const auto target = fish->MoveTarget();
    const Vec2 at = fish->Position();
    fish->OnAquariumEvent(AquariumEventType::TAP_EMPTY, at + Vec2(6.01f, 0));
    EXPECT_EQ(fish->MoveTarget(), target);
    fish->OnAquariumEvent(AquariumEventType::TAP_EMPTY, at + Vec2(0, 5.9f));
    EXPECT_EQ(fish->MoveTarget(), std::optional(at + Vec2(0, 5.9f)));
    EXPECT_GE(fish->GetAquariumMovement()->BehaviourSpeed(), 4);
}

TEST_F(FishTank, AForcedPauseLastsItsOwnTime) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    RunSeconds(0.5);
    fish->DoAquariumMovementPause(3);
    RunSeconds(2.9);
    EXPECT_EQ(fish->GetAquariumMovement()->State(), State::PAUSED);
    RunSeconds(0.2);
    EXPECT_EQ(fish->GetAquariumMovement()->State(), State::SWIM);
}

TEST_F(FishTank, AFishThatLeavesTheTankDropsItsTargetAndHeadsBackIn) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    RunSeconds(0.5);
    fish->SetPosition({0, 8.5f});
    RunFrames(1);
    auto* movement = fish->GetAquariumMovement();
    EXPECT_EQ(movement->State(), State::SWIM);
    // Its next idle target, picked at once, lies back inside.
    ASSERT_TRUE(fish->MoveTarget());
    EXPECT_TRUE(ExtensionsBounds::Expand(FishWorld::TankBounds(), -2.9f).Contains(*fish->MoveTarget()));
}

TEST_F(FishTank, FacesFindAtMostTenThingsToLookAt) {
    FishExpressionManager manager;
    manager.Init();
    std::span<Ref<Collider2D>> found;
    EXPECT_EQ(manager.GetPointsOfInterest({0, 0}, 3, found), 0);
    for (int i = 0; i < 12; ++i) {
        const auto pickup = SceneObject::Create("pickup", m_tank);
        pickup->SetLayer(Layers::ToInt(i % 2 ? Layers::LayerIds::Pickup : Layers::LayerIds::Death));
        pickup->SetPosition({i * 0.2f, 0, 0});
        pickup->AddComponent<CircleCollider2D>()->SetTrigger(true);
    }
    const auto fishBody = SpawnFish("tankRound", {0.5f, 0.5f});
    RunFrames(1);
    EXPECT_EQ(manager.GetPointsOfInterest({1, 0}, 3, found), 10);
    for (const auto& collider : found) EXPECT_NE(collider->Owner(), fishBody->Owner());
}

// Contacts.

TEST_F(FishTank, BumpersAndThePrizeGradient) {
    const auto fish = SpawnFish("tankRound", {0, 0});
    fish->InitSessionPrize();
    fish->RigidBody()->SetVelocity({1, 0});
    fish->Bump({0, 1, 0}, 2);
    EXPECT_EQ(fish->RigidBody()->Velocity(), Vec2(0, 2));
    // Without a strength the push only helps a slow fish.
    fish->SetVelocity(Vec2(3, 0));
    fish->Bump({0, 1, 0}, 0);
    EXPECT_EQ(fish->RigidBody()->Velocity(), Vec2(0, 2));
    fish->SetVelocity(Vec2(1, 0));
    fish->Bump({0, 1, 0}, 0);
    EXPECT_EQ(fish->RigidBody()->Velocity(), Vec2(0, 5));

    const Gradient gradient = fish->GetPrizeMachineGradient();
    ASSERT_EQ(gradient.Keys().size(), 6u);
    EXPECT_EQ(gradient.Evaluate(0), Color(0, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(1), Color(1, 1, 1, 1));
    const Color inner{1, 0.8f, 0.3f, 1}, outer{0.8f, 0.2f, 0.05f, 1};
    const Color third = gradient.Keys()[2].color;
    EXPECT_NEAR(third.g, outer.g + (inner.g - outer.g) * 0.8f, 1e-5f);
    for (const auto& key : gradient.Keys()) EXPECT_EQ(key.color.a, 1);
}

TEST_F(FishTank, TwoFishBumpingAtHomeEndAChase) {
    const auto chaser = SpawnFish("tankLong", {0, 3}, -90);
    const auto other = SpawnFish("tankRound", {0, -1.2f});
    auto* hunting = chaser->GetAquariumMovement();
    for (int i = 0; i < 60 * 12 && hunting->State() != State::CHASE; ++i) RunFrames(1);
    ASSERT_EQ(hunting->State(), State::CHASE);
    RunSeconds(1);
    ASSERT_EQ(hunting->State(), State::CHASE);
    EXPECT_LT(hunting->StateRecord().TimeDown(), 2.1f);
    // It picks its next state: for this eager chaser a fresh chase of three seconds, or a swim when no fish is in view.
    chaser->OnTriggerEnter(other->PachinkoCollider());
    if (hunting->State() == State::CHASE)
        EXPECT_NEAR(hunting->StateRecord().TimeDown(), 3, 1e-4f);
    else
        EXPECT_EQ(hunting->State(), State::SWIM);
}

TEST_F(FishTank, TheTankAsItLooks) {
    Shots::StartGraphics();
    SpawnFish("tankRound", {-1, 2}, 20);
    SpawnFish("tankLong", {1, 5}, -90);
    SpawnFish("tankRound", {1, 1});
    RunSeconds(3);
    Shots::Save(Shots::Draw(), "world/fishTank/home");
    float x = Screen::Width() * 0.5f;
    const auto steered = SteeredFish("tankLong", {0, -3}, x).first;
    for (int i = 0; i < 12; ++i) DragTo(x += 5);
    Shots::Save(Shots::Draw(), "world/fishTank/steered");
    EXPECT_LT(Fish::WrapRotation(steered->Scaler()->LocalEulerAngles().z), 0);
}

}  // namespace

// A dive into a hole must end however long the frames are: a slow machine's long frames once made the fish overshoot
// the hole each step and circle it for many seconds.
TEST_F(FishTank, AFishDivingIntoAWormholeReachesItAtAnyFrameRate) {
    struct Case {
        double frameSeconds;
        Vec2 velocity;
    };
    for (const Case& c :
         {Case{1.0 / 60, {0, 10}}, Case{1.0 / 9, {0, 10}}, Case{1.0 / 9, {-12, 3}}, Case{1.0 / 5, {8, -8}}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameSeconds << " s, velocity " << c.velocity.x << ","
                                        << c.velocity.y);
        const auto fish = SpawnFish("tankRound", {-3, 0});
        fish->SetVelocity(c.velocity);
        fish->RigidBody()->SetVelocity(c.velocity);
        const Vec2 hole{1, 1};
        fish->SetMoveTarget(hole, Mode::WORMHOLE_EXIT, Fish::ReachTargetAction::HOLD);
        auto* exit = fish->GetWormholeMovement();
        ASSERT_NE(exit, nullptr);
        exit->SetInwardSpeed(2);
        double seconds = 0;
        while (Math::Length(fish->Position() - hole) > 0.5f && seconds < 6) {
            Engine::Frame(c.frameSeconds, false);
            seconds += c.frameSeconds;
            if (seconds > c.frameSeconds)
                EXPECT_LE(Math::Length(fish->Position() - hole), exit->Spiral().GetDistance() + 1e-3f);
        }
        EXPECT_LT(seconds, 4) << "the fish was still circling the hole";
        fish->Despawn();
    }
}
