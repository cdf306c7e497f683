#pragma once

#include <array>
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

class Camera;
class RenderTexture;
class Texture;

/// The off-screen camera under the game camera that takes the game's photos: a run's zone photos, the results' score
/// card, the minigames' results. A capture is armed, drawn with the next frame, copied into one of two textures that
/// this keeps and reuses, and handed to the caller once.
class ScreenShot : public Component {
public:
    static constexpr int INDEX_NONE = -1;
    static constexpr int MAX_SIMULTANEOUS_TEX = 2;
    static constexpr int SCREENSHOT_WIDTH = 640;
    static constexpr int SCREENSHOT_HEIGHT = 960;
    /// World units of height that fill a photo.
    static constexpr float VIEWABLE_HEIGHT = 13.5f;

    using Done = Action<const Texture&>;

    ScreenShot();
    ~ScreenShot() override;

    /// Makes the capture camera beside the game's, which it copies, and leaves the object switched off.
    void Init(Ref<Camera> primaryCam);
    /// The camera goes to this local height and depth below the game camera. Only indices 0 and 1 are taken; a
    /// second request before the frame is drawn replaces the first.
    void TakeScreenie(int textureIndex, Done onComplete, bool showUI, float yOffset, float zOffset);
    /// The same, with the height and depth in the world, for minigames that play away from the rig.
    void TakeMinigameScreenie(int textureIndex, Done onComplete, bool showUI, float yOffset, float zOffset);

    Ref<Camera> ScreenshotCam() const { return m_screenshotCam; }
    bool IsArmed() const { return m_takeGameScreenieIndex != INDEX_NONE; }

private:
    void Arm(int textureIndex, Done onComplete, bool showUI);
    void OnCaptured();

    int m_takeGameScreenieIndex = INDEX_NONE;
    Done m_completeCallback;
    Ref<Camera> m_primaryCam;
    Ref<Camera> m_screenshotCam;
    std::unique_ptr<RenderTexture> m_target;
    std::array<std::unique_ptr<Texture>, MAX_SIMULTANEOUS_TEX> m_screenieTexs;
    LayerMask m_baseLayerMask;
    int m_uiLayer = 5;
};
