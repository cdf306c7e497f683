/*
 * Runs the launched game and checks its camera rig: framing, following a target, taking photos and
 * drawing the far sky. Most tests go through Boot, change the window, target or tier, let frames
 * pass and then read the rig, since much of its work happens over frames. Framing is read twice,
 * from the size the rig reports and from the lens itself, so that the two cannot drift apart
 * unnoticed.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"

namespace {

class CameraJourney : public Journey {
protected:
    // Game::Instance() can still be null while the game loads, so it is tested before IsInited;
    // Rig() dereferences the camera and must wait for this.
    void Boot() {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    static GameCamera& Rig() { return *Game::Camera(); }
    /// What the camera really shows on the play plane, from its field of view.
    static Vec2 Seen() {
        const Camera& lens = *Rig().GetCamera();
        return lens.ViewSizeAt(Rig().GetCameraDistance());
    }
    // Counts by name among the rig's children, so a capture camera made a second time would show
    // as 2.
    static int CaptureCameras() {
        int count = 0;
        for (SceneObject* child : Rig().Owner()->Children()) count += child->Name() == "screenCap";
        return count;
    }
};

struct WindowShape {
    int width, height;
    Vec2 world;
};

}  // namespace

TEST_F(CameraJourney, EveryShapeOfWindowShowsAtLeastNineBySixteenUnitsAlsoAfterAResize) {
    // The tighter side decides. 720 x 960 is wider than 9:16, so the height stays 16 and the width
    // is 16 * 720 / 960 = 12; 540 x 1170 is narrower, so the width stays 9 and the height is 9 *
    // 1170 / 540 = 19.5.
    const WindowShape windows[] = {
        {540, 960, {9, 16}}, {540, 1170, {9, 19.5f}}, {720, 960, {12, 16}}, {1280, 720, {28.444f, 16}}};
    Resize(540, 960);
    Boot();
    const Ref<ScreenShot> capture = Rig().ScreenCapture();
    for (const WindowShape& window : windows) {
        SCOPED_TRACE(fmt::format("{} x {}", window.width, window.height));
        Resize(window.width, window.height);
        RunFrames();
        EXPECT_NEAR(Rig().GetWorldSize().x, window.world.x, 0.01f);
        EXPECT_NEAR(Rig().GetWorldSize().y, window.world.y, 0.01f);
        EXPECT_NEAR(Seen().x, window.world.x, 0.02f);
        EXPECT_NEAR(Seen().y, window.world.y, 0.02f);
        // The play area stays 9 wide even when a wide window shows more world; its height follows
        // the view.
        EXPECT_EQ(Rig().GetPlayArea(), Vec2(9, window.world.y));
    }
    // The photos' camera is made once, whatever happens to the screen.
    EXPECT_EQ(CaptureCameras(), 1);
    EXPECT_EQ(Rig().ScreenCapture().Get(), capture.Get());
}

TEST_F(CameraJourney, ATallWindowAtLaunchIsFramedFromTheStart) {
    Resize(500, 1200);
    Boot();
    EXPECT_NEAR(Seen().x, 9, 0.02f);
    EXPECT_NEAR(Seen().y, 9 * 1200.0f / 500, 0.02f);
    const float fieldOfView = Rig().GetFOV();
    Rig().SetZoomMultiplier(2);
    RunFrames();
    // The zoom divides the angle itself, not the visible size.
    EXPECT_FLOAT_EQ(Rig().GetFOV(), fieldOfView / 2);
}

TEST_F(CameraJourney, TheRigFollowsItsTargetOnTheUnlockedAxisAndEasesInOverATransition) {
    Boot();
    CameraTarget point;
    point.SetPosition(3, 4);
    Rig().SetTarget(&point);
    // No frame has run yet: without a transition, SetTarget moves the rig at once.
    EXPECT_TRUE(Rig().IsOnTarget());
    EXPECT_EQ(Rig().Position(), Vec2(3, 4));

    // The horizontal lock pins y at 5, so the target's y of 40 is ignored while x is followed to
    // -2.
    Rig().SetScrollLockHorizontal(5.0f);
    point.SetPosition(-2, 40);
    RunSeconds(3);
    EXPECT_NEAR(Rig().Position().x, -2, 0.01f);
    EXPECT_FLOAT_EQ(Rig().Position().y, 5);

    // The vertical lock pins x at 0 and ends the horizontal one, which frees y to travel from 5 to
    // 40.
    Rig().SetScrollLockVertical(0.0f);
    Rig().SetTarget(&point, 0, 1.5f);
    // With 1.5 passed to SetTarget, the rig is still between the two heights after 0.75 s and has
    // arrived by 2.25 s.
    RunSeconds(0.75);
    EXPECT_FALSE(Rig().IsOnTarget());
    EXPECT_GT(Rig().Position().y, 5);
    EXPECT_LT(Rig().Position().y, 40);
    RunSeconds(1.5);
    EXPECT_TRUE(Rig().IsOnTarget());
    EXPECT_NEAR(Rig().Position().y, 40, 0.3f);
    EXPECT_NEAR(Rig().Position().x, 0, 0.01f);
}

TEST_F(CameraJourney, AReleasedOrVanishedTargetLeavesTheRigWhereItIs) {
    Boot();
    CameraTarget other;
    {
        CameraTarget point;
        point.SetPosition(1, 2);
        Rig().SetTarget(&point);
        // Releasing a target the rig isn't following must leave the current one in place.
        Rig().ReleaseTarget(&other);
        EXPECT_TRUE(Rig().Target());
    }
    RunFrames(3);
    EXPECT_FALSE(Rig().Target());
    EXPECT_EQ(Rig().Position(), Vec2(1, 2));
    // The whole world width counts either side, so that things are made before they come into view.
    EXPECT_TRUE(Rig().IsOnScreen(1 + 0.9f * Rig().GetWorldSize().x, 0));
    EXPECT_FALSE(Rig().IsOnScreen(1 + Rig().GetWorldSize().x, 0.1f));
}

TEST_F(CameraJourney, APhotoIsTakenOnceIntoTheIndexAskedForAndOnlyIndicesZeroAndOneAreTaken) {
    Boot();
    ScreenShot& capture = *Rig().ScreenCapture();
    int photos = 0;
    Vec2Int size;
    capture.TakeScreenie(2, {&m_scope, [&](const Texture&) { ++photos; }}, false, 0, -10);
    EXPECT_FALSE(capture.IsArmed());
    // The next request replaces this one before a frame runs; were both carried out, photos would
    // reach 101.
    capture.TakeScreenie(0, {&m_scope, [&](const Texture&) { photos += 100; }}, false, 0, -10);
    capture.TakeScreenie(1, {&m_scope, [&](const Texture& photo) { ++photos, size = {photo.Width(), photo.Height()}; }},
                         true, 0, -10);
    RunFrames(3);
    EXPECT_EQ(photos, 1);
    EXPECT_EQ(size, Vec2Int(640, 960));
    EXPECT_FALSE(capture.Owner()->ActiveSelf());
}

TEST_F(CameraJourney, TheFarSkyIsDrawnOnlyOnTiersThatCanAffordIt) {
    LaunchReturning();
    WaitUntil([] { return Game::Instance()->IsInited() && Game::State()->CurrentStateID() == "HOME"; });
    const Ref<MeshRenderer> sky = Rig().Owner()->Find("background")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(sky->Enabled());
    Game::Quality().SetDynamicHardwareTier(HardwareTiers::HIGH, false);
    Rig().QualityUpdate();
    EXPECT_TRUE(sky->Enabled());
    Screenshot("camera/farSky");
}
