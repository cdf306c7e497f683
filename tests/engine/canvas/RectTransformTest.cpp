/*
 * Checks where rectangles end up when they are described by anchors, insets and layout groups.
 * Objects are spawned from JSON, changed through their components and then compared as rectangles
 * or positions relative to the parent. The anchored position is the value that has to survive
 * changes; the local position follows from it and from the parent's size.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/layout/Layout.h"
#include "support/EngineTest.h"

namespace {

using RectTransformTest = EngineTest;

Rect InParent(Ref<SceneObject> object) {
    // Rect() is measured from the object's own pivot, so adding the local position gives the
    // rectangle in the space of the parent, whose origin is the parent's pivot.
    const Rect rect = RectTransform::Of(object)->Rect();
    return {rect.x + object->LocalPosition().x, rect.y + object->LocalPosition().y, rect.width, rect.height};
}

}  // namespace

TEST_F(RectTransformTest, ContentPlacesByAnchorPositionAndInset) {
    // The parent is 400 by 200 with its pivot at the bottom left. In the first case the anchor is
    // at (200, 200), 40 down puts the centre at y 160, and a height of 20 makes the bottom 150.
    // The insets of the second run left, bottom, right, top: 400 - 1 - 3 = 396 and 200 - 2 - 4 =
    // 194.
    const std::pair<const char*, Rect> cases[] = {
        {R"({"anchor": "top", "pos": [0, -40], "size": [100, 20]})", {150, 150, 100, 20}},
        {R"({"anchor": "stretch", "inset": [1, 2, 3, 4]})", {1, 2, 396, 194}},
        {R"({"anchor": "topRight", "size": 50, "inset": 10})", {340, 140, 50, 50}},
        {R"({"anchor": "stretchBottom", "size": [0, 30], "inset": 10, "pos": [0, 50]})", {10, 35, 380, 30}},
        {R"({"anchor": [0.5, 0, 1, 0.5], "pivot": 0})", {200, 0, 200, 100}},
    };
    for (const auto& [json, expected] : cases) {
        const Ref<SceneObject> root = Spawn(std::string(R"({"RectTransform": {"size": [400, 200], "pivot": 0},
            "children": {"a": {"RectTransform": )") +
                                            json + "}}}");
        EXPECT_EQ(InParent(root->Find("a")), expected) << json;
    }
}

TEST_F(RectTransformTest, TheAnchoredPositionSurvivesResizingCopyingAndReparenting) {
    const Ref<SceneObject> root = Spawn(R"({"children": {
        "small": {"RectTransform": {"size": 100}, "children": {"a": {"RectTransform": {"anchor": "top", "size": 10}}}},
        "large": {"RectTransform": {"size": 1000}}}})");
    const Ref<RectTransform> rect = RectTransform::Of(root->Find("small/a"));
    rect->Owner()->SetPosition({5, 30, 0});
    // The top anchor of a centred parent 100 high is at y 50, and 30 - 50 = -20. At a height of
    // 200 the same offset gives 100 - 20 = 80, and under the large parent 500 - 20 = 480.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(5, -20));
    RectTransform::Of(root->Find("small"))->SetSize({200, 200});
    EXPECT_EQ(rect->Owner()->Position2D(), Vec2(5, 80));
    EXPECT_EQ(Instantiate(rect, root->Find("large"))->Owner()->Position2D(), Vec2(5, 480));

    rect->Owner()->SetParent(root->Find("large"), true);
    // Keeping the place in the world changes the anchored position, 80 - 500 = -420. Passing false
    // keeps the anchored position instead, so the object moves to 100 - 420 = -320.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(5, -420));
    rect->Owner()->SetParent(root->Find("small"), false);
    EXPECT_EQ(rect->Owner()->Position2D(), Vec2(5, -320));

    rect->TweenAnchoredY(0, 0.1f);
    RunSeconds(0.2);
    EXPECT_EQ(rect->Owner()->Position2D(), Vec2(5, 100));
}

TEST_F(RectTransformTest, OneRebuildSettlesNestedLayouts) {
    const Ref<SceneObject> root = Spawn(R"({"RectTransform": {"size": [230, 0], "pivot": [0, 1]},
        "VerticalLayoutGroup": {"padding": 10, "spacing": 5, "stretch": true}, "ContentSizeFitter": {"vertical": true},
        "children": {
            "hidden": {"active": false, "RectTransform": {"size": 500}},
            "grid": {"GridLayoutGroup": {"cellSize": [100, 40], "spacing": 10}, "ContentSizeFitter": {"vertical": true},
                     "children": {"a": {"HitArea": {}}, "b": {"HitArea": {}}, "c": {"HitArea": {}}}},
            "text": {"Label": {"text": "three wrapped sentences", "size": 40}, "ContentSizeFitter": {"vertical": true}},
            "row": {"RectTransform": {"size": 20}, "HorizontalLayoutGroup": {}, "children": {
                "fixed": {"RectTransform": {"size": 20}},
                "rest": {"RectTransform": {"size": 20}, "LayoutElement": {"flexible": 1}}}}}})");
    Layout::ForceRebuild(RectTransform::Of(root));
    // Padding leaves 210 of the 230, room for two columns of 100 with a gap of 10. Three cells
    // need two rows, 40 + 10 + 40 = 90, and the hidden child takes no room.
    EXPECT_EQ(InParent(root->Find("grid")), (Rect{10, -100, 210, 90}));
    EXPECT_EQ(InParent(root->Find("grid/c")), (Rect{-105, -45, 100, 40}));
    EXPECT_EQ(InParent(root->Find("row/rest")), (Rect{-85, -10, 190, 20}));
    // In order: the padding above and below, the grid, three lines of text at 48 each, the row,
    // and two gaps of 5.
    EXPECT_NEAR(RectTransform::Of(root)->Height(), 20 + 90 + 3 * 48 + 20 + 10, 0.01f);

    // A child that is being animated is left alone until something about the group changes.
    root->Find("grid/c")->SetLocalPosition({7, 7, 0});
    Layout::Update(root);
    EXPECT_EQ(root->Find("grid/c")->LocalPosition(), Vec3(7, 7, 0));
}
