#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

class RenderTexture;

/// Draws the renderers on the layers of its culling mask, to the screen or into a render texture. It looks along its
/// object's +z with y up, and ignores the object's scale. Cameras with a target draw first, then those for the
/// screen, each kind in order of depth.
///
/// Screen points are pixels of the target from its bottom left corner, viewport points run from 0 to 1, and the z of
/// both is the distance in front of the camera in world units.
class Camera : public Component {
public:
    struct Ray {
        Vec3 origin;
        Vec3 direction;  ///< Of length 1.
    };

    void Describe(Fields& fields) override;

    /// The enabled camera tagged "MainCamera", else the first that draws to the screen, else none.
    static Ref<Camera> Main();
    /// Gives the enabled cameras in drawing order: those that draw to textures first, and each kind by depth.
    static void All(std::vector<Ref<Camera>>& cameras);

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height seen, in world units.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearClip() const { return m_nearClip; }
    void SetNearClip(float distance) { m_nearClip = distance; }
    float FarClip() const { return m_farClip; }
    void SetFarClip(float distance) { m_farClip = distance; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    /// The object layers that it draws. Content gives "m_cullingMask" (all, if left out) less "m_hiddenLayers".
    LayerMask CullingMask() const { return {m_cullingMask.bits & ~m_hiddenLayers.bits}; }
    void SetCullingMask(LayerMask mask);

    bool Clears() const { return m_clear; }
    void SetClears(bool clear) { m_clear = clear; }
    /// Written to the target as it is, alpha included.
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }

    Ref<RenderTexture> TargetTexture() const { return m_target; }
    void SetTargetTexture(Ref<RenderTexture> target) { m_target = target; }

    Vec2 PixelSize() const;
    float Aspect() const;
    /// The width and height seen at a distance, in world units.
    Vec2 ViewSizeAt(float distance) const;
    Mat4 ViewMatrix() const;
    Mat4 ViewProjection() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Raised once the camera has drawn a frame. Listeners may read its target and change the scene.
    Event<> OnPostRender;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearClip = 0.3f;
    float m_farClip = 1000.0f;
    float m_depth = 0.0f;
    LayerMask m_cullingMask = LayerMask::All();
    LayerMask m_hiddenLayers;
    bool m_clear = true;
    Color m_backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Ref<RenderTexture> m_target;
};
