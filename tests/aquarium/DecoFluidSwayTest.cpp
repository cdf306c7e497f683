#include "aquarium/decorations/DecoFluidSway.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using DecoFluidSwayTest = EngineTest;

float ZAngle(const Ref<SceneObject>& object) { return object->EulerAngles().z; }

}  // namespace

TEST_F(DecoFluidSwayTest, ATurnedRootDragsTheTipOnItsSpringAndThePartLeansAfterItUntilItSettles) {
    const Ref<SceneObject> root = Spawn(R"({"children": {"body": {}}})");
    const Ref<SceneObject> body = root->Find("body");
    DecoFluidSway sway;
    sway.Init(root, body, {});
    EXPECT_NEAR(sway.Tip().x, 0, 1e-4f);
    EXPECT_NEAR(sway.Tip().y, 0.5f, 1e-4f) << "the tip rests half a unit above the root";

    // Knocked over to the left: the rest point is now half a unit to the left, and the tip lags behind on its spring.
    root->SetEulerAngles({0, 0, 90});
    sway.UpdateMovement();
    const Vec2 rest{-0.5f, 0};
    EXPECT_LE(glm::length(sway.Tip() - rest), 0.3f + 0.05f) << "never further than the spring's reach";
    const float leaning = ZAngle(body);
    EXPECT_GT(leaning, 0.0f) << "the part has started to turn after the root";
    EXPECT_LT(leaning, 90.0f) << "but not all the way yet";

    RunSeconds(3);
    for (int i = 0; i < 180; ++i) sway.UpdateMovement();
    EXPECT_NEAR(glm::length(sway.Tip() - rest), 0, 0.02f) << "the spring settles at rest";
    EXPECT_NEAR(ZAngle(body), 90, 1.0f) << "and the part points the way the root does";
}

TEST_F(DecoFluidSwayTest, ASwayingSpriteCarriesItsFootAndHalfHeightInItsColourForTheShader) {
    const Ref<SceneObject> kelp = Spawn(R"({"pos": [12, -3], "SpriteRenderer": {"sprite": "aquarium/background/kelpFar",
                                            "material": "kelpSway"}, "DecoSpriteVertSetup": {}})");
    RunFrames(1);
    const Ref<SpriteRenderer> sprite = kelp->GetComponent<SpriteRenderer>();
    // What the shader reads back after the colour is packed into bytes: whole units.
    const Color32 bytes = Color32::From(sprite->Color());
    EXPECT_EQ(bytes.r, 128 + 12);
    EXPECT_EQ(bytes.g, 128 - 3);
    EXPECT_NEAR(bytes.b, sprite->WorldBounds().size.y * 0.5f, 1.0f);
    EXPECT_EQ(bytes.a, 255);
}
