/*
 * Tries out the journey harness's own steps on the "render/pixels" scene. A small component writes
 * the world point of each lifted touch into the preferences, so the first test can read back where
 * a tap and a drag landed, and whether that outlives leaving and relaunching. The others check
 * what counts as visible and that a camera with its own target still draws.
 */
#include "journeys/harness/Journey.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"

namespace {

/// Keeps in the save where it was last touched, and leaves the flushing to the application.
class TouchRecorder : public Component {
    void Update() override {
        if (!Input::WasPointerReleased()) return;
        const Vec3 world = Camera::Main()->ScreenToWorldPoint({Input::PointerPosition(), 8});
        Platform::Preferences().SetString("touched", fmt::format("{:.1f} {:.1f}", world.x, world.y));
    }
};

REGISTER_TYPE(TouchRecorder);

using HarnessJourney = Journey;

std::string Touched() { return Platform::Preferences().GetString("touched"); }

}  // namespace

TEST_F(HarnessJourney, TouchesLandOnWhatIsNamedAndTheSaveOutlivesLeavingAndQuitting) {
    LaunchScene("render/pixels");
    SceneObject::Create()->AddComponent<TouchRecorder>();
    Tap("pixels/byOrder/red");
    // The recorder rounds to one decimal, so the match is to a tenth of a world unit.
    EXPECT_EQ(Touched(), "-1.5 6.1");
    LeaveApp();
    EXPECT_FALSE(Platform::Preferences().HasUnflushedChanges());
    ReturnToApp();

    Resize(800, 800);
    Drag("flag", "sliced");
    const DateTime before = WallClock::UtcNow();
    Relaunch(TimeSpan::FromDays(2));
    // The recorder was added only before the relaunch, so this value comes from the stored
    // profile.
    EXPECT_EQ(Touched(), "2.5 2.0");
    EXPECT_EQ((WallClock::UtcNow() - before).Days(), 2);
    EXPECT_EQ(Screenshot("render/relaunched").Width(), 800);
}

TEST_F(HarnessJourney, SeesOnlyWhatAPlayerWould) {
    LaunchScene("render/pixels");
    Find("byCulling/red")->SetLayer(4);
    Camera::Main()->SetCullingMask(LayerMask::Of(0));
    EXPECT_TRUE(IsVisible("byCulling/green"));
    EXPECT_FALSE(IsVisible("byCulling/red"));
    // A visible "flag" exists, as the next line relies on, but its ancestors do not match this
    // path.
    EXPECT_FALSE(IsVisible("byOrder/flag"));
    Find("flag")->SetPosition2D({6, 0});
    Find("flipped")->SetLocalScale(0);
    EXPECT_FALSE(IsVisible("flag") || IsVisible("flipped"));
}

TEST_F(HarnessJourney, ACameraThatTheGameWaitsOnDrawsAlthoughTheScreenDoesNot) {
    LaunchScene("render/pixels");
    RenderTexture photo(48, 48);
    Bitmap taken;
    const Ref<Camera> spy = Scene::Find("pixels/spy")->GetComponent<Camera>();
    spy->SetTargetTexture(&photo);
    spy->SetEnabled(true);
    spy->OnPostRender += {&m_scope, [&] {
                              taken = photo.ReadPixels();
                              // The spy switches itself off after its first picture, so the single
                              // frame below must draw it.
                              spy->Owner()->SetActive(false);
                          }};
    RunFrames();
    EXPECT_EQ(taken.Pixel(12, 12), Color::RED);
}
