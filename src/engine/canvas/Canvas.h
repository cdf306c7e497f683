#pragma once

#include <vector>

#include "engine/render/Renderer.h"

class Camera;
class RectTransform;

enum class RenderMode { SCREEN_SPACE_CAMERA, WORLD_SPACE };

/// Draws the graphics at and below its object, parents before children, at one place in the sorting order.
///
/// An outermost canvas either fills its camera's view (see `CanvasScaler`) or stands in the world like a sprite. One
/// inside another is drawn as part of it, unless it overrides sorting: it then has a place of its own, and escapes the
/// clipping above it. Disabling a canvas hides everything below it.
class Canvas : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;

    /// Fits every canvas to its camera and lays it out. This happens anyway before each frame is drawn.
    static void ForceUpdateCanvases();
    /// The enabled ones, oldest first.
    static std::vector<Ref<Canvas>> All();

    ::RenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(::RenderMode mode);
    /// The outermost canvas's camera; the main camera if it was given none.
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(Ref<Camera> camera);
    /// How far in front of the camera it stands, in world units.
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance);
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides) { m_overrideSorting = overrides; }

    Ref<Canvas> RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas().Get() == this; }
    /// Whether it and every canvas above it are enabled.
    bool IsShown() const;
    /// Whether it has a place of its own in the sorting order.
    bool SortsItself() const { return m_overrideSorting || IsRootCanvas(); }
    /// Screen pixels to a canvas unit.
    float ScaleFactor() const;

    /// Places and sizes an outermost screen-space canvas for its camera as that is now.
    void FitToCamera();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<Canvas> Outer() const;

    static inline uint64_t s_made = 0;

    uint64_t m_age = ++s_made;  ///< Larger is newer.
    ::RenderMode m_renderMode = ::RenderMode::SCREEN_SPACE_CAMERA;
    Ref<Camera> m_camera;
    float m_planeDistance = 10;
    bool m_overrideSorting = false;
};
