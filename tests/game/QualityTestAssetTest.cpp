/*
 * Checks the scene that measures a device's quality: the colour test its verdict rests on, the
 * ring of trails it builds, and the write test, which runs as a sequence over several frames while
 * the test drives the scene.
 */
#include <cmath>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "game/quality/QualityTestAsset.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/fish/FishTrail.h"

namespace {

using QualityScene = EngineTest;

TEST(QualityTestColour, OnlyOpaqueRedWithinFourOfEachChannelPasses) {
    struct Case {
        int r, g, b;
        bool passes;
    };
    // The cases sit on both sides of the limit: 251 and 4 pass, 250 and 5 fail.
    for (const Case& c : {Case{255, 0, 0, true}, Case{251, 4, 4, true}, Case{250, 0, 0, false}, Case{255, 5, 0, false},
                          Case{255, 0, 5, false}, Case{0, 0, 0, false}, Case{255, 255, 255, false}}) {
        EXPECT_EQ(QualityTestAsset::IsTargetColour(c.r, c.g, c.b), c.passes) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(QualityScene, TenTrailsRingTheSceneAndSwayWhileTheKernelsWriteRed) {
    Shots::StartGraphics();
    Graphics::SetWork(Graphics::Work::OFFSCREEN);
    const Ref<SceneObject> object = Instantiate(Resources::Require<SceneObject>("qualityTest"));
    object->SetPosition({0, 40, 0});
    const Ref<QualityTestAsset> scene = object->GetComponent<QualityTestAsset>();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->FluidParams());

    const Ref<SceneObject> holder = Scene::Find("trailHolder");
    ASSERT_TRUE(holder);
    // Trails stand 36 degrees apart on a circle of radius 3 around the holder: number 0 at (3, 0),
    // number 5 at (-3, 0).
    for (int i = 0; i < QualityTestAsset::NUM_TRAILS; ++i) {
        const Ref<FishTrail> trail = scene->Trails()[size_t(i)];
        ASSERT_TRUE(trail) << i;
        EXPECT_EQ(trail->Owner()->Parent(), holder);
        const float a = glm::radians(36.0f * float(i));
        EXPECT_NEAR(trail->Owner()->LocalPosition().x, 3 * std::cos(a), 1e-4f) << i;
        EXPECT_NEAR(trail->Owner()->LocalPosition().y, 3 * std::sin(a), 1e-4f) << i;
    }
    // Shared, so that a sequence that outlives the wait still writes to live memory.
    const auto done = std::make_shared<bool>(false);
    // Scene and flag are passed as arguments, not captured: a coroutine keeps its parameters, but
    // the lambda's captures would be gone once it resumes.
    object->AddComponent<Component>()->StartSequence(
        [](Ref<QualityTestAsset> s, std::shared_ptr<bool> flag) -> Sequence {
            co_await s->TestTextureWrite();
            *flag = true;
        }(scene, done));
    // At most 30 frames, so a write test that never ends fails at the check below instead of
    // hanging.
    for (int frame = 0; frame < 30 && !*done; ++frame) {
        scene->UpdateQualTest();
        RunFrames(1);
    }
    ASSERT_TRUE(*done);
    EXPECT_TRUE(scene->TexWriteTestResult());
    EXPECT_NE(holder->EulerAngles().z, 0.0f) << "the ring sways";
    EXPECT_EQ(holder->Position(), object->Position());

    Destroy(object);
    // The holder must go along with the object that made it.
    RunFrames(1);
    EXPECT_FALSE(Scene::Find("trailHolder"));
}

}  // namespace
