#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/camera/ICameraTrackable.h"

class Canvas;
class CanvasGroup;
class Image;

/// The loading screen, made before anything else. It shows a bar while the game loads and a pulse while the quality
/// test runs; when the splash state starts it, the image fades, a burst of velocity stirs the water and the logo
/// bursts into ink. The camera looks at it from where the splash state has put it, high above the aquarium.
class Splash : public Component, public ICameraTrackable {
public:
    void Describe(Fields& fields) override;

    /// Right after it is made.
    void PreInit();
    /// Once the camera exists.
    void Init();
    /// 0 to 1 of the bar's width.
    void SetProgress(float progress);
    void SetPerfTest(bool on);
    /// The logo's burst, in real time. The flag changes nothing.
    Sequence DoSequence(bool firstTime);

    bool IsComplete() const { return m_complete; }
    bool IsExploding() const { return m_exploding; }
    void HurryUp() { m_hurry = true; }
    Vec2 Position() const override;
    LifeId Life() const override { return Component::Life(); }

    void SetBarAlpha(float alpha);
    void HideBar();
    /// Shows every part at once, in a random pose of the burst.
    void DoProfile();

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    void OnImageFaded();
    void Explode();
    void JitterVelocityBrushes();
    void StepAsideForDialogs();
    void ShowLoadingLine(bool show);

    Ref<Canvas> m_canvas;
    Ref<SceneObject> m_scaler;
    Ref<SceneObject> m_inkScaler;
    Ref<SceneObject> m_ink;
    Ref<SceneObject> m_velocity;
    Ref<CanvasGroup> m_logo;
    Ref<CanvasGroup> m_splashImage;
    Ref<Image> m_performanceTest;
    std::vector<Ref<SceneObject>> m_velTransforms;
    Ref<Image> m_bar;
    Ref<Image> m_barHider;
    Ref<SceneObject> m_textMesh;
    bool m_exploding = false;
    bool m_complete = false;
    float m_barFull = 0;
    bool m_hurry = false;
    float m_perfAnim = 0;         ///< Seconds of the pulse.
    bool m_steppedAside = false;  ///< The loading line and bar are hidden under a dialog.
    bool m_sequenceStarted = false;
};
