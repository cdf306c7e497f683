/*
 * Renders photos off screen through a second camera on its own object. Init must run first: it
 * builds the camera, its render target and the reusable textures, then switches the object off. A
 * request moves the object and goes through Arm, which switches it on; the camera's post-render
 * event then leads to OnCaptured, which copies the pixels and calls the requester back.
 */
#include "game/camera/ScreenShot.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "foundation/camera/CameraUtils.h"

REGISTER_TYPE(ScreenShot);

ScreenShot::ScreenShot() = default;
ScreenShot::~ScreenShot() = default;

void ScreenShot::Init(Ref<Camera> primaryCam) {
    m_primaryCam = primaryCam;
    m_screenshotCam = Owner()->AddComponent<Camera>();
    m_target = std::make_unique<RenderTexture>(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT);
    m_screenshotCam->SetTargetTexture(m_target.get());
    m_baseLayerMask = {primaryCam->CullingMask().bits | LayerMask::Of(LayerNames::Find("Screenshot")).bits};
    m_uiLayer = std::max(LayerNames::Find("UI"), 0);
    m_screenshotCam->SetCullingMask(m_baseLayerMask);
    m_screenshotCam->SetNearClip(primaryCam->NearClip());
    m_screenshotCam->SetFarClip(primaryCam->FarClip());
    m_screenshotCam->SetOrthographic(primaryCam->IsOrthographic());
    m_screenshotCam->SetBackgroundColor({0, 0, 0, 1});
    m_screenshotCam->SetClears(true);
    // The view angle is fixed here from the object's depth, held to at least 0.01 so that it is
    // never worked out for a zero distance. In perspective, about 68 degrees spans 13.5 units at
    // depth 10; a later capture from depth 20 with that angle spans 27.
    const float depth = std::max(std::abs(Owner()->LocalPosition().z), 0.01f);
    m_screenshotCam->SetFieldOfView(CameraUtils::GetVerticalFovInDegrees(depth, VIEWABLE_HEIGHT));
    for (std::unique_ptr<Texture>& texture : m_screenieTexs) {
        texture = std::make_unique<Texture>(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT);
    }
    m_screenshotCam->OnPostRender += {this, &ScreenShot::OnCaptured};
    Owner()->SetActive(false);
}

void ScreenShot::TakeScreenie(int textureIndex, Done onComplete, bool showUI, float yOffset, float zOffset) {
    // An index outside the array is dropped silently: the callback is never called, and a capture
    // that is already armed stays as it was.
    if (textureIndex < 0 || textureIndex >= MAX_SIMULTANEOUS_TEX) return;
    const Vec3 at = Owner()->LocalPosition();
    Owner()->SetLocalPosition({at.x, yOffset, zOffset});
    Arm(textureIndex, std::move(onComplete), showUI);
}

void ScreenShot::TakeMinigameScreenie(int textureIndex, Done onComplete, bool showUI, float yOffset, float zOffset) {
    if (textureIndex < 0 || textureIndex >= MAX_SIMULTANEOUS_TEX) return;
    Owner()->SetPosition({Owner()->Position().x, yOffset, zOffset});
    Arm(textureIndex, std::move(onComplete), showUI);
}

void ScreenShot::Arm(int textureIndex, Done onComplete, bool showUI) {
    // Each request starts from the base mask, so a UI layer hidden for one photo is back for the
    // next.
    LayerMask mask = m_baseLayerMask;
    if (!showUI) mask.bits &= ~LayerMask::Of(m_uiLayer).bits;
    m_screenshotCam->SetCullingMask(mask);
    m_completeCallback = std::move(onComplete);
    m_takeGameScreenieIndex = textureIndex;
    Owner()->SetActive(true);
}

void ScreenShot::OnCaptured() {
    if (m_takeGameScreenieIndex == INDEX_NONE) return;
    Texture& photo = *m_screenieTexs[static_cast<size_t>(m_takeGameScreenieIndex)];
    // The receiver gets a reference to this reused texture, so a later capture with the same index
    // overwrites the picture.
    photo.SetPixels(m_target->ReadPixels());
    // Switching off comes before the callback: done after it, this would cancel a capture that the
    // receiver had just armed.
    Owner()->SetActive(false);
    m_takeGameScreenieIndex = INDEX_NONE;
    // Forgotten before the call, so that the receiver may arm the next capture.
    const Done done = std::move(m_completeCallback);
    m_completeCallback = {};
    done(photo);
}
