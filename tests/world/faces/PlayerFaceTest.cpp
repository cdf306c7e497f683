/*
 * Runs a complete player face built from JSON and checks its two extremes: eyes that always idle
 * and eyes that always glance. Each test passes its own settings to the fixture, which pins the
 * random choices by setting the idle chance to 1 or 0. The tests then watch every frame, since a
 * single bad one would break the rule under test.
 */
#include "world/faces/PlayerFace.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

/// A two-eyed face under a parent at (2, 3), with pupils that start at (±0.1, 0).
class PlayerFaceTest : public EngineTest {
protected:
    // The text passes through fmt, so doubled braces stand for single ones and only the {} after
    // "settings" is filled in. `settings` must itself be a JSON object. The face is returned, not
    // its parent, so paths such as "eyeL/pupil" start from it.
    Ref<SceneObject> MakeFace(const std::string& settings) {
        const Ref<SceneObject> parent = Spawn(fmt::format(R"({{"pos": [2, 3], "children": {{"face": {{
            "PlayerFace": {{"eyeLeft": {{"eyeSprites": ["eyeL"], "pupil": "eyeL/pupil"}},
                           "eyeRight": {{"eyeSprites": ["eyeR"], "pupil": "eyeR/pupil", "isLeftEye": false}},
                           "blinkSprite": "fish/eye/lid", "mouth": "mouth", "settings": {}}},
            "children": {{
                "eyeL": {{"SpriteRenderer": {{"sprite": "fish/eye/white"}}, "children": {{"pupil": {{"pos": [-0.1, 0]}}}}}},
                "eyeR": {{"SpriteRenderer": {{"sprite": "fish/eye/white"}}, "children": {{"pupil": {{"pos": [0.1, 0]}}}}}},
                "mouth": {{"SpriteRenderer": {{"sprite": "fish/eye/shine"}}}}}}}}}}}})",
                                                          settings));
        return parent->Find("face");
    }
};

}  // namespace

TEST_F(PlayerFaceTest, IdleEyesKeepTheFaceStillAndThePupilsAtHome) {
    const Ref<SceneObject> face = MakeFace(R"({"chanceOfIdleEyes": 1, "faceTilt": [10, 20]})");
    for (int frame = 0; frame < 400; ++frame) {
        RunFrames();
        ASSERT_FALSE(face->GetComponent<PlayerFace>()->EyeTarget());
        ASSERT_LT(Math::Length(face->LocalPosition()), 1e-6f);
    }
    EXPECT_EQ(face->Find("eyeL/pupil")->LocalPosition(), Vec3(-0.1f, 0, 0));
    EXPECT_EQ(face->Find("eyeR/pupil")->LocalPosition(), Vec3(0.1f, 0, 0));
}

TEST_F(PlayerFaceTest, AGlanceLiesAtLeastThreeUnitsToASideAndBlinksShowTheLid) {
    // A radius of 0 keeps the face at its parent's x of 2, and the short expression time fits many
    // glances into 600 frames.
    const Ref<SceneObject> face =
        MakeFace(R"({"chanceOfIdleEyes": 0, "expressionTimeDefault": 0.05, "faceMoveRadius": 0})");
    const Ref<SpriteRenderer> white = face->Find("eyeL")->GetComponent<SpriteRenderer>();
    bool sawLid = false;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        const PlayerFace& player = *face->GetComponent<PlayerFace>();
        ASSERT_TRUE(player.EyeTarget());
        // Targets are in world space, so the parent's x is taken off first: a target at x = 5 is 3
        // to the side and passes, one at 3.5 is 1.5 and fails.
        ASSERT_GE(std::abs(player.EyeTarget()->x - 2.0f), 2.999f);
        if (player.Blinking()) {
            sawLid = true;
            EXPECT_EQ(white->Sprite().Get(), Resources::Load<Sprite>("fish/eye/lid").Get());
            EXPECT_FALSE(face->Find("eyeL/pupil")->ActiveSelf());
        }
    }
    // Without this the test would also pass if no blink ever came.
    EXPECT_TRUE(sawLid);
}
