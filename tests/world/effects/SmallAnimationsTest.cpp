/*
 * Checks a set of small, independent effects: wobble, move, pulse, flashing lights, sprite
 * templates and the passing on of drags. The tests spawn objects from inline JSON, let simulated
 * time run or call the handlers directly, and then read back transforms, renderers and states.
 * Where a value depends on the frame a check falls on, the comparison allows for a frame or two of
 * drift.
 */
#include "world/effects/SmallAnimations.h"

#include "engine/canvas/widgets/ScrollView.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "ui/buttons/UIButtonBase.h"
#include "world/entities/EntityPool.h"
#include "world/entities/SpriteEntity.h"

namespace {

using SmallAnimations = EngineTest;

}  // namespace

TEST_F(SmallAnimations, AWobbleCancelledPutsBackTheTurnItStartedFrom) {
    // Equal minimum and maximum take the chance out of the rotation: the angle can rise from 30 to
    // 40 at most.
    const Ref<SceneObject> present = Spawn(R"({"rot": 30, "AnimationBounceWobble": {
        "heightMovement": 0.5, "heightTime": 0.4, "rotateAmountMin": 10, "rotateAmountMax": 10, "rotateTime": 0.3}})");
    RunSeconds(0.2);
    EXPECT_GT(present->LocalEulerAngles().z, 31) << "it rocks from its own angle, in degrees";
    EXPECT_LT(present->LocalEulerAngles().z, 40.01f);
    EXPECT_GT(present->LocalPosition().y, 0.01f);

    present->GetComponent<AnimationBounceWobble>()->CancelAnimation();
    EXPECT_NEAR(present->LocalEulerAngles().z, 30, 1e-3);
    // Read after the cancel and compared exactly later on: cancelling restores the angle but
    // freezes the height where the bounce had got to.
    const float height = present->LocalPosition().y;
    RunSeconds(0.2);
    EXPECT_NEAR(present->LocalEulerAngles().z, 30, 1e-3);
    EXPECT_EQ(present->LocalPosition().y, height);
}

TEST_F(SmallAnimations, AMoveHoversOrSwipesAndRests) {
    struct Case {
        const char* style;
        float delay;
        std::vector<std::pair<double, float>> after;  // seconds since the last check, and the share of the way
    };
    // The waits add up. HOVER is at the top after 0.5 s, at the bottom after 1.5 s and half way
    // after 2 s. SHAWING is half way after 1 s, at the top after 1.5 s and down again after 2 s;
    // then it repeats, so 2.5 s and 3 s match 0.5 s and 1 s.
    const Case cases[] = {
        {"HOVER", 2, {{0.5, 1}, {1, 0}, {0.5, 0.5}}},
        {"SHAWING", 1, {{0.5, 0}, {0.5, 0.5}, {0.5, 1}, {0.5, 0}, {0.5, 0}, {0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Doubled braces come out of the formatting as single ones; only the two lone pairs take
        // the delay and the style.
        const Ref<SceneObject> card = Spawn(fmt::format(R"({{"AnimationMove": {{"itemToAnimate": "item",
            "fromPosition": [0, 0], "toPosition": [0, 10], "delayBetweenRepeat": {}, "moveStyle": "{}"}},
            "children": {{"item": {{}}}}}})",
                                                        c.delay, c.style));
        const Ref<SceneObject> item = card->Find("item");
        for (const auto& [seconds, share] : c.after) {
            RunSeconds(seconds);
            // Within a frame or two of the steepest part of the swipe.
            EXPECT_NEAR(item->LocalPosition().y, 10 * share, 0.6f) << "after another " << seconds << " s";
        }
    }
}

TEST_F(SmallAnimations, APulseWithoutDelayPlaysItsCurveFromTheStartEachTime) {
    const Ref<SceneObject> pulse = Spawn(R"({"AnimationPulse": {"itemToAnimate": ".", "delayBetweenRepeat": 0,
        "AnimationCurve": [[-0.5, 1], [0, 1], [0.5, 2], [1, 1]]}})");
    RunSeconds(1);  // -0.5 + 1: at the peak
    EXPECT_NEAR(pulse->LocalScale().x, 2, 0.05f);
    RunSeconds(0.5);  // at 1 it wraps to 0, not back to -0.5
    EXPECT_NEAR(pulse->LocalScale().x, 1, 0.1f);
    // The first pass lasts 1.5 s, from -0.5 to 1, and the next ones 1 s. Two seconds in, the curve
    // is at 0.5 again, its peak; had it wrapped to -0.5, it would be at 0 and the scale would be
    // 1.
    RunSeconds(0.5);
    EXPECT_NEAR(pulse->LocalScale().x, 2, 0.1f);
}

TEST_F(SmallAnimations, FlashingLightsToggleOneLightAtRandomIntervals) {
    const Ref<SceneObject> sign = Spawn(R"({"FlashingLights": {"lights": ["bulb"]},
        "children": {"bulb": {"SpriteRenderer": {}}}})");
    const Ref<SceneObject> bulb = sign->Find("bulb");
    // One look per frame misses no toggle, as the shortest interval of 0.2 s spans 12 frames. Ten
    // seconds hold between 10 / 0.5 = 20 and 10 / 0.2 = 50 toggles, and the bounds leave one to
    // spare at each end.
    int changes = 0;
    bool last = bulb->ActiveSelf();
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        if (bulb->ActiveSelf() != last) ++changes;
        last = bulb->ActiveSelf();
    }
    // Ten seconds at 0.2 to 0.5 s a change.
    EXPECT_GE(changes, 19);
    EXPECT_LE(changes, 51);
}

TEST_F(SmallAnimations, ASpriteEntityTakesTheTemplatesLookOrHides) {
    AddTemplate("limbSprite", R"({"SpriteEntity": {}})");
    AddTemplate("finSprite", R"({"pos": [0.2, 0.1], "SpriteRenderer": {"sprite": "ui/fx/glow", "color": "#ff8000",
        "sortingLayer": "Player", "sortingOrder": 3}})");
    AddTemplate("bare", R"({"pos": [1, 1]})");
    EntityPool pool(Resources::Require<EntityBase>("limbSprite"));
    ASSERT_TRUE(pool.Init(SceneObject::Create("limbs")));

    const Ref<SceneObject> fin = Resources::Require<SceneObject>("finSprite");
    const Ref<SpriteEntity> sprite = pool.Spawn().As<SpriteEntity>();
    EXPECT_TRUE(sprite->Init(fin, fin->LocalPosition(), fin->LocalRotation(), fin->LocalScale()));
    const Ref<SpriteRenderer> renderer = sprite->SpriteRenderer();
    EXPECT_EQ(renderer->Sprite(), fin->GetComponent<SpriteRenderer>()->Sprite());
    EXPECT_EQ(renderer->SortingLayerName(), "Player");
    EXPECT_EQ(renderer->SortingOrder(), 3);
    // The template's colour names no alpha and reads back fully opaque.
    EXPECT_EQ(renderer->GetColor().ToHex(), "FF8000FF");
    EXPECT_TRUE(sprite->Owner()->ActiveSelf());

    const Ref<SpriteEntity> hidden = pool.Spawn().As<SpriteEntity>();
    // A template without a SpriteRenderer makes Init return false and hides the object. The entity
    // stays spawned all the same, so it still has to be despawned to go back to its pool.
    EXPECT_FALSE(hidden->Init(Resources::Require<SceneObject>("bare"), {}, glm::identity<Quat>(), Vec3(1)));
    EXPECT_TRUE(hidden->IsSpawned());
    EXPECT_FALSE(hidden->Owner()->ActiveSelf());

    SpriteTemplate look;
    look.Init(fin);
    const Ref<SceneObject> target = Spawn(R"({"pos": [5, 5, 2], "scale": [1, 1, 7], "SpriteRenderer": {}})");
    // The target takes over the sorting order, while its own position and its z scale of 7 stay,
    // although the template lies at (0.2, 0.1).
    look.ApplyTo(target, true);
    EXPECT_EQ(target->LocalPosition(), Vec3(5, 5, 2));
    EXPECT_EQ(target->LocalScale().z, 7);
    EXPECT_EQ(target->GetComponent<SpriteRenderer>()->SortingOrder(), 3);
    // A SpriteTemplate that was never given a source hides its target and does not move it.
    SpriteTemplate().ApplyTo(target);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(target->LocalPosition(), Vec3(5, 5, 2));
}

TEST_F(SmallAnimations, ADragFromAShopItemScrollsItsListAndHoldsItsButtonOnlyOnceItHasMoved) {
    Spawn(R"({"pos": [0, 0, -10], "Camera": {"orthographic": true}})");
    const Ref<SceneObject> screen = Spawn(R"({"RectTransform": {}, "Canvas": {}, "children": {
        "list": {"RectTransform": {"size": [600, 400]}, "ScrollView": {"content": "rows"}, "HitArea": {}, "children": {
            "rows": {"RectTransform": {"anchor": "stretchTop", "pivot": [0.5, 1], "size": [0, 2000]}, "children": {
                "item": {"RectTransform": {"size": [500, 200]}, "ScrollRectPass": {"sourceButtonButton": "buy"},
                    "children": {"buy": {"extends": "kit/button"}}}}}}}}})");
    // Gives the freshly spawned canvas a frame to start before its components are looked up and
    // used.
    RunFrames();
    const Ref<ScrollRectPass> pass = screen->FindDescendant("item")->GetComponent<ScrollRectPass>();
    const Ref<ScrollView> list = screen->FindDescendant("list")->GetComponent<ScrollView>();
    const Ref<UIButtonBase> buy = screen->FindDescendant("buy")->GetComponent<UIButtonBase>();
    ASSERT_TRUE(pass && list && buy);
    ASSERT_TRUE(buy->Interactable());

    PointerEvent event;
    event.pressPosition = event.position = {300, 300};
    pass->OnPotentialDrag(event);
    // The list learns of the drag at once, but the pass does not call itself dragging until the
    // pointer has gone far enough: 5 pixels are too few, 40 are enough.
    pass->OnBeginDrag(event);
    EXPECT_TRUE(list->IsDragging());
    event.position = {300, 305};
    pass->OnDrag(event);
    EXPECT_FALSE(pass->IsDragging());
    EXPECT_TRUE(buy->Interactable()) << "5 pixels is still a tap";
    event.position = {300, 340};
    pass->OnDrag(event);
    EXPECT_TRUE(pass->IsDragging());
    // With the button held, letting go at the end of a scroll cannot count as a press on it.
    EXPECT_FALSE(buy->Interactable());
    // Ending the drag has to undo both effects: the list stops dragging and the button can be
    // pressed again.
    pass->OnEndDrag(event);
    EXPECT_FALSE(list->IsDragging());
    EXPECT_TRUE(buy->Interactable());
}
