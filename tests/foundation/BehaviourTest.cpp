/*
 * Runs the foundation's behaviours, from slow motion, taps and states to shakes, fuzzy rules and
 * debug shapes, and compares them with values worked out by hand. Tests that depend on time step
 * the engine frame by frame, and some of them also update the object under test themselves, so the
 * order of the two matters. Others call plain functions at chosen points. Components are spawned
 * from JSON or added to new objects, and expected errors are taken from the log with TookError.
 */
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/LayerMask.h"
#include "foundation/animation/AnimationUtils.h"
#include "foundation/animation/TweenExtensions.h"
#include "foundation/camera/Shake.h"
#include "foundation/debug/DebugDrawer.h"
#include "foundation/fuzzy/FuzzySystem.h"
#include "foundation/grid/LineDrawing.h"
#include "foundation/input/InputControl.h"
#include "foundation/motion/EasedPeriodicMovement.h"
#include "foundation/motion/MathUtils.h"
#include "foundation/motion/PeriodicMovement.h"
#include "foundation/motion/TweeningValueGroup.h"
#include "foundation/scene/Layers.h"
#include "foundation/scene/Singleton.h"
#include "foundation/state/FunctionalFSM.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "foundation/time/SlowMoProps.h"
#include "support/EngineTest.h"

namespace {

using BehaviourTest = EngineTest;

TEST_F(BehaviourTest, APauseStopsPhysicsAndTweensAndSlowMotionLastsItsRealDuration) {
    SlowMoControlPelluna control;
    control.Init();
    const auto run = [&](int frames, bool paused) {
        // The time scale is updated before each frame, so that the frame already runs at the new
        // scale.
        for (int i = 0; i < frames; ++i, RunFrames()) control.UpdateTimeScale(paused);
    };
    const auto falling = Spawn(R"({"Rigidbody2D": {}})"), sliding = Spawn("{}");
    TweenExtensions::TweenMoveX(sliding, 10, 10);
    run(30, true);
    EXPECT_EQ(falling->Position(), Vec3());
    EXPECT_EQ(sliding->Position(), Vec3());

    SlowMoProps props;
    props.m_curve = Curve::Constant(0.25f);
    props.m_duration = 1;
    control.DoSloMo(&props);
    // At 60 frames a second, 58 frames last 0.967 real seconds, just short of the slow motion's
    // one. At a quarter of the speed that is 0.24 seconds of game time, and the tween covers one
    // unit a second.
    run(58, false);
    EXPECT_EQ(Time::Scale(), 0.25f);
    EXPECT_NEAR(sliding->Position().x, 0.24f, 0.02f);
    EXPECT_LT(falling->Position().y, -0.2f);
    // Three more frames pass the full second. Were the duration counted in game time, slow motion
    // would last four real seconds and the scale would still be 0.25.
    run(3, false);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::FixedDelta(), Time::DEFAULT_FIXED_STEP);
}

TEST_F(BehaviourTest, OnlyAShortPressThatEndsNearItsStartIsATap) {
    InputControl input;
    // Each event leaves a letter and the release a space as well, so the string shows the order
    // within a press: a tap is reported before the release.
    std::string heard;
    input.OnDown += {&m_scope, [&](Vec2) { heard += "d"; }};
    input.OnTapped += {&m_scope, [&](Vec2) { heard += "t"; }};
    input.OnUp += {&m_scope, [&](Vec2) { heard += "u "; }};
    const auto run = [&](int frames) {
        // The control updates after the frame, once the injected input has been taken in.
        for (int i = 0; i < frames; ++i, input.Update()) RunFrames();
    };
    // The first press is short and moves by 5, the second is held too long, and the third ends 30
    // away from its start. Only the first is a tap.
    for (const auto& [frames, distance] : {std::pair(3, 5.0f), {40, 0.0f}, {3, 30.0f}}) {
        Input::Inject::Press({100, 100});
        run(frames);
        Input::Inject::Release({100 + distance, 100});
        run(2);
    }
    EXPECT_EQ(heard, "dtu du du ");

    // A machine that hitches mid-press loses no tap: a long frame counts as the game's longest step. A press held
    // over many frames is still no tap, however slowly they come.
    heard.clear();
    // At face value the first press would last 2.1 seconds, and it is still a tap. The last one
    // stays too long even with its steps cut down.
    for (const auto& [frames, seconds] : {std::pair(3, 0.7), {3, 0.2}, {40, 0.1}}) {
        Input::Inject::Press({100, 100});
        for (int i = 0; i < frames; ++i, input.Update()) Engine::Frame(seconds, false);
        Input::Inject::Release({100, 100});
        run(2);
    }
    EXPECT_EQ(heard, "dtu dtu du ");
}

TEST_F(BehaviourTest, AnEnterActionMaySwitchStateAgain) {
    FunctionalFSM machine;
    std::string trace;
    machine.SetExitFunc("b", {&m_scope, [&](const std::string& next) { trace += "b>" + next; }});
    machine.SetEnterFunc("b", {&m_scope, [&](const std::string& previous) {
                                   // The switch to c happens inside the enter action of b, so the
                                   // exit action of b runs before this one has written anything.
                                   // The name of the previous state must still read "a"
                                   // afterwards, though StatePrev is "b" by then.
                                   machine.SetState("c");
                                   trace += " from " + previous;
                               }});
    machine.SetUpdateFunc("c", {&m_scope, [&] { trace += " in c"; }});
    machine.SetState("a");
    machine.SetState("b");
    machine.Update();
    EXPECT_EQ(trace, "b>c from a in c");
    EXPECT_EQ(machine.StatePrev(), "b");
}

TEST_F(BehaviourTest, WavesAndCurvesPassThroughTheirKnownPoints) {
    // The wave goes from -3 to 3 in two units of time and back in two more, so time 5 is the same
    // point as time 1.
    for (const auto& [time, x] : {std::pair(0.0f, -3.0f), {1.0f, 0.0f}, {2.0f, 3.0f}, {5.0f, 0.0f}}) {
        EXPECT_NEAR(PeriodicMovement::Wave().GetOffset(time).x, x, 1e-4f);
        EXPECT_NEAR(Orvex::PeriodicMovement::Wave().GetOffset(time, 0).x, x, 1e-4f);
    }
    MathUtils::CatmullRomCurve2D curve(5);
    for (int i = 0; i < 5; ++i) curve.AddPoint({i, 0});
    // Five points make four equal spans, so half way along is exactly the third point, and
    // progress 1 is the last point itself.
    EXPECT_EQ(curve.GetPos(0.5f), Vec2(2, 0));
    EXPECT_EQ(curve.GetPos(1), Vec2(4, 0));
    EXPECT_NEAR(TweenExtensions::BounceOffset(2, 0.2f), 2, 1e-3f);
    EXPECT_NEAR(TweenExtensions::ScaleWobble({1, 1}, 0).y, 1.3f, 1e-5f);
}

TEST_F(BehaviourTest, SteppedProgressRestsOnItsStepsAndEffectsStartAndEndAtRest) {
    using namespace AnimationUtils;
    using enum SteppedProgressOptionFlags;
    struct Case {
        int steps;
        SteppedProgressOptionFlags flags;
        std::array<float, 5> atQuarters;  ///< Progress 0.1, 0.35, 0.6, 0.85 and 1.
    };
    // Progress is rounded down to its step: 0.35 of four steps is 0.25. CENTERED takes half off
    // the result. FLIP_FLOP climbs in the first half and descends in the second, so 0.35 is 0.7 of
    // the way up and 0.85 is 0.7 of the way down, and both rest on 0.5.
    for (const Case& c : {Case{4, NONE, {0, 0.25f, 0.5f, 0.75f, 1}}, Case{4, CENTERED, {-0.5f, -0.25f, 0, 0.25f, 0.5f}},
                          Case{2, FLIP_FLOP, {0, 0.5f, 1, 0.5f, 0}}}) {
        for (int i = 0; i < 5; ++i) {
            // The last value is set to exactly 1, where the steps end. The formula would give 1.1.
            const float progress = i < 4 ? 0.1f + 0.25f * i : 1;
            EXPECT_FLOAT_EQ(GetSteppedProgress(progress, c.steps, 0, EaseType::LINEAR, c.flags), c.atQuarters[i])
                << c.steps << " steps at " << progress;
        }
    }
    // Progress beyond 1 starts over, so 1.35 is the same as 0.35, while exactly 1 is still the
    // end.
    EXPECT_FLOAT_EQ(GetSteppedProgress(1.35f, 4, 0, EaseType::LINEAR, NONE), 0.25f);
    // A quarter of each step moves on to the next, and the rest rests there.
    EXPECT_FLOAT_EQ(GetSteppedProgress(0.28125f, 4, 0.25f, EaseType::LINEAR, NONE), 0.375f);
    // The case above is at 1.125 steps, half way through the moving quarter, and so half way from
    // 0.25 to 0.5. This one is at 1.6 steps, past that quarter, and already rests on 0.5.
    EXPECT_FLOAT_EQ(GetSteppedProgress(0.4f, 4, 0.25f, EaseType::LINEAR, NONE), 0.5f);

    EXPECT_FLOAT_EQ(DoTweenFunc(EaseType::OUT_ELASTIC, 0, 1, 1, 1), 1);
    // An ease that can't be turned into a function is replaced by a linear one, 0.25 of the way
    // from 0 to 2, and an error is logged.
    EXPECT_EQ(ToTweenFunc(EaseType::OUT_ELASTIC)(0, 2, 0.25f), 0.5f);
    EXPECT_TRUE(TookError("ToTweenFunc "));
    // At half time the curve has 2 to the power of -5 left: 1.001 times 0.96875 is 0.9697.
    EXPECT_NEAR(DoTweenFunc(EaseType::OUT_EXPO, 0, 1, 0.5f, 1), 1.001f * (1 - std::pow(2.0f, -5.0f)), 1e-6f);
    EXPECT_NEAR(TweenExtensions::BounceOffset(2, 0), 0, 1e-6f);
    EXPECT_NEAR(TweenExtensions::BounceOffset(2, 1), 0, 1e-6f);
    EXPECT_EQ(TweenExtensions::ScaleWobble({2, 3}, 1), Vec2(2, 3));
}

TEST_F(BehaviourTest, AShakeSwingsWidelyAndEndsAtRest) {
    Shake shake;
    shake.StartShake(2, 0.25f, 1, Shake::ShakeFade::NONE, Shake::ShakeMovement::STEPPED);
    Vec2 previous;
    for (int swing = 0; swing < 4; ++swing) {
        shake.UpdateShake(0.25f);
        EXPECT_NEAR(Math::Length(shake.Offset()), 2, 1e-4f);
        // A product of zero or less means that each swing turns at least a right angle away from
        // the one before.
        EXPECT_LE(glm::dot(previous, shake.Offset()), 1e-4f);
        previous = shake.Offset();
    }
    // Four steps of 0.25 have used up the shake's one second. Without a fade it must drop from
    // full width to exactly zero.
    shake.UpdateShake(0.25f);
    EXPECT_EQ(shake.Offset(), Vec2());
}

TEST_F(BehaviourTest, AGroupedValueStepsAtOnceAndStopsOnItsTargetOrWhenSet) {
    RunFrames();
    TweeningValueGroup group;
    TweeningValueGroup::TweeningFloat finishing(0, {}, group), interrupted(0, {}, group);
    finishing.Tween(std::nullopt, 6, 0.1f);
    interrupted.Tween(std::nullopt, 6, 0.1f);
    // The value has moved by one frame already: a sixtieth of a second is a sixth of 0.1, and a
    // sixth of the way to 6 is 1.
    EXPECT_NEAR(finishing.Current(), 1, 1e-3f);
    interrupted.InitValue(-1);
    // Ten frames are more than the tween needs, so an overshoot would show, as would a set value
    // that went on moving.
    for (int frame = 0; frame < 10; ++frame) group.UpdateRunning();
    EXPECT_EQ(finishing.Current(), 6);
    EXPECT_EQ(interrupted.Current(), -1);
}

TEST_F(BehaviourTest, ASteepLineSharesEachRowBetweenTwoPixels) {
    struct Recorder : LineDrawing::ITexDrawer {
        void DrawPixel(int x, int y, int16_t intensity) override {
            pixels += fmt::format("{},{}={} ", x, y, intensity);
        }
        std::string pixels;
    } recorder;
    // The line is given from its upper end but drawn from row 0. Intensity 0 is the line's own
    // colour, and the two pixels of a row add up to 15. In row 1 the line crosses at x = 0.25, so
    // the nearer pixel gets 4 and the farther one 11.
    LineDrawing::DrawWuLine(recorder, 1, 4, 0, 0, 0, 16, 4);
    EXPECT_EQ(recorder.pixels, "0,0=0 0,1=4 1,1=11 0,2=8 1,2=7 0,3=12 1,3=3 1,4=0 ");
}

TEST_F(BehaviourTest, FuzzyRulesAddUp) {
    const auto system = Spawn(R"({"FuzzySystem": {"inputs": [{"name": "x", "max": 6.75}], "outputs": [{"name": "out"}],
        "properties": [{"name": "near", "input": "x", "median": 5}],
        "actions": [{"name": "push", "output": "out", "outputValue": 4}],
        "rules": [{"rule": {"property": ["near"], "operator": "NOT"}, "action": "push"},
                  {"rule": {"operator": "AND"}, "action": "push"}]}})")
                            ->GetComponent<FuzzySystem>();
    system->SetInput("x", 9);
    system->UpdateSystem();
    // The result is more than the 4 that the action gives, so the shares of both rules are added
    // up instead of the stronger one winning.
    EXPECT_EQ(system->GetOutput("out"), 7);
}

TEST_F(BehaviourTest, DebugShapesLeaveTheSceneWhenTheirTimeIsUp) {
    using enum DebugDrawer::DrawMode;
    Spawn(R"({"DebugDrawer": {}})");
    RunFrames();
    DebugDrawer::DrawLine({}, Vec3(1), Color::RED, 0.5f, InWorld);
    DebugDrawer::DrawBounds({Vec3(), Vec3(2)}, Color::RED, DebugDrawer::DrawForever, InWorld);
    DebugDrawer::DrawPoint({}, Color::RED, DebugDrawer::DrawOneFrame, 1, InWorld);
    EXPECT_TRUE(Scene::Find("DebugDrawPoint_YLine"));
    RunFrames();
    EXPECT_FALSE(Scene::Find("DebugDrawPoint_YLine")) << "A one-frame shape goes once its frame is drawn.";
    // With the frame before, the line has been shown for about 0.42 of its 0.5 seconds. The next
    // 0.2 take it past its end.
    RunSeconds(0.4);
    EXPECT_TRUE(Scene::Find("DebugDrawLine"));
    RunSeconds(0.2);
    EXPECT_FALSE(Scene::Find("DebugDrawLine"));

    EXPECT_EQ(std::ranges::count(Scene::FindComponents<LineRenderer>(), "DebugDrawBound_side",
                                 [](const Ref<LineRenderer>& line) { return line->Owner()->Name(); }),
              4);
    // Cleared late in a frame, after the drawer's step.
    struct Clearer : Component {
        void LateUpdate() override { DebugDrawer::ClearAllActive(); }
    };
    const auto held = DebugDrawer::StartLine({}, Vec3(2), Color::RED, InWorld);
    const auto clearer = SceneObject::Create()->AddComponent<Clearer>();
    RunFrames();
    // The clearer has done its work in one frame and is removed, so the next frame shows what a
    // single clearing leaves behind.
    Destroy(clearer->Owner());
    RunFrames();
    EXPECT_FALSE(Scene::Find("DebugDrawBound_top")) << "Cleared shapes take their lines with them.";
    EXPECT_FALSE(Scene::Find("DebugDrawBound_side"));
    EXPECT_FALSE(Scene::Find("DebugDrawLine")) << "Also when the caller still holds the shape.";
    EXPECT_FALSE(held->IsShowing());

    // The second drawer is refused with an error that names its object.
    Spawn(R"({"name": "spare", "DebugDrawer": {}})");
    RunFrames();
    EXPECT_TRUE(TookError("Can't have more than one DebugDrawer in scene. spare will be ignored"));
}

TEST_F(BehaviourTest, GizmoShapesAreLinesOnlyAndStayUntilCleared) {
    using enum DebugDrawer::DrawMode;
    Spawn(R"({"DebugDrawer": {}})");
    RunFrames();
    DebugDrawer::DrawPoint(Vec3(1, 2, 3), Color::RED, DebugDrawer::DrawForever, -1, Gizmo);
    const auto lines = DebugDrawer::GizmoLines();
    // A point is drawn as three lines, one along each axis. Around y = 2 with the default length
    // of 0.2, the second starts at 1.9.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(glm::distance(lines[1].first, lines[1].second), 0.2f, 1e-6f) << "A negative size takes the default.";
    EXPECT_NEAR(lines[1].first.y, 1.9f, 1e-6f) << "The second line runs along y.";
    EXPECT_FALSE(Scene::Find("DebugDrawPoint_XLine"));

    DebugDrawer::ClearAllActive();
    RunSeconds(1);
    const auto circle = DebugDrawer::StartCircle(Vec3(5), 2, Vec3(1, 0, 0), Color::RED, 8, Gizmo);
    DebugDrawer::DrawTriangle(std::vector<Vec3>{{}, {1, 0, 0}, {0, 1, 0}}, Color::RED, 0.1f, Gizmo);
    const auto drawn = DebugDrawer::GizmoLines();
    // The circle gives eight lines and the triangle three. The point's three are gone, although it
    // was drawn to stay forever.
    ASSERT_EQ(drawn.size(), 8u + 3u);
    EXPECT_EQ(drawn[0], std::pair(Vec3(5), Vec3(5))) << "About the x axis a circle has no radial.";
    EXPECT_EQ(drawn[10], std::pair(Vec3(0, 1, 0), Vec3())) << "A triangle closes at its first corner.";
    // The triangle's 0.1 seconds are over, while a started circle has no end of its own.
    RunSeconds(0.2);
    EXPECT_EQ(DebugDrawer::GizmoLines().size(), 8u);
    EXPECT_TRUE(circle->IsShowing());
}

TEST_F(BehaviourTest, SurplusSingletonsAreReplacedByOne) {
    struct Only : Singleton<Only> {};
    // Two are added by hand to force the conflict. Afterwards a single one must be left in the
    // scene, the one that Instance returns.
    for (int i = 0; i < 2; ++i) SceneObject::Create()->AddComponent<Only>();
    Only::CreateInstance();
    RunFrames();
    EXPECT_TRUE(TookError("You only need 1"));
    EXPECT_THAT(Scene::FindComponents<Only>(), testing::ElementsAre(Only::Instance()));
}

TEST_F(BehaviourTest, TheLayerTablesOfCodeAndContentAgree) {
    // Each layer's number in code must be the one that the engine finds under its name, or objects
    // would end up on the wrong layer.
    for (const auto layer : EnumValues<Layers::LayerIds>()) {
        EXPECT_EQ(LayerNames::Find(Layers::GetLayerName(layer)), Layers::ToInt(layer));
    }
    EXPECT_EQ(SortingLayers::NameToId("FrontOfUI"), Layers::ToInt(Layers::SortingLayerIds::FrontOfUI));
}

}  // namespace
