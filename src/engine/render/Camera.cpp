/*
 * Keeps the list of enabled cameras and does the conversions between world, viewport and screen
 * space. Cameras enter and leave the list as they are enabled and disabled, and both the drawing
 * order and the main camera are worked out from it at each call. The conversions all rest on
 * ViewSizeAt, the extent seen at a distance, so orthographic and perspective cameras share the
 * same formulas.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/ResetHook.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

REGISTER_TYPE(Camera);

namespace {

// In the order of enabling, which settles ties of depth. Entries can be null, so each loop over
// them checks.
std::vector<Ref<Camera>> s_enabled;
const ResetHook s_reset([] { s_enabled.clear(); });

}  // namespace

void Camera::Describe(Fields& fields) {
    fields("m_orthographic", m_orthographic);
    fields("m_orthographicSize", m_orthographicSize);
    fields("m_fieldOfView", m_fieldOfView);
    fields("m_nearClip", m_nearClip);
    fields("m_farClip", m_farClip);
    fields("m_depth", m_depth);
    fields("m_cullingMask", m_cullingMask);
    fields("m_hiddenLayers", m_hiddenLayers);
    fields("m_clear", m_clear);
    fields("m_backgroundColor", m_backgroundColor);
}

void Camera::OnEnabled() { s_enabled.push_back(this); }

void Camera::OnDisabled() {
    std::erase_if(s_enabled, [this](const Ref<Camera>& camera) { return !camera || camera == this; });
}

// Both are asked for every frame, so neither allocates: the few cameras are sorted by insertion, which keeps equals in
// the order they were enabled.
void Camera::All(std::vector<Ref<Camera>>& cameras) {
    // False sorts before true, so cameras with a target come first, and depth decides within each
    // kind.
    const auto place = [](const Ref<Camera>& camera) { return std::pair(!camera->m_target.IsSet(), camera->m_depth); };
    cameras.clear();
    for (const Ref<Camera>& camera : s_enabled) {
        if (!camera) continue;
        auto at = cameras.end();
        while (at != cameras.begin() && place(camera) < place(*std::prev(at))) --at;
        cameras.insert(at, camera);
    }
}

Ref<Camera> Camera::Main() {
    const auto place = [](const Ref<Camera>& camera) { return std::pair(!camera->m_target.IsSet(), camera->m_depth); };
    Ref<Camera> tagged;
    Ref<Camera> first;
    for (const Ref<Camera>& camera : s_enabled) {
        if (!camera) continue;
        Ref<Camera>& best = camera->Owner()->Tag() == "MainCamera" ? tagged : first;
        // Only untagged cameras are passed over for having a target; a tagged one still counts,
        // and even ranks before a tagged one that draws to the screen.
        if (&best == &first && camera->m_target.IsSet()) continue;
        if (!best || place(camera) < place(best)) best = camera;
    }
    return tagged ? tagged : first;
}

void Camera::SetCullingMask(LayerMask mask) {
    m_cullingMask = mask;
    // Hidden layers are taken off the mask in CullingMask(), so leaving them set would drop layers
    // that the caller just asked for.
    m_hiddenLayers = {};
}

Vec2 Camera::PixelSize() const { return m_target ? m_target->Size() : Screen::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Vec2 Camera::ViewSizeAt(float distance) const {
    // An orthographic view is equally large at any distance. In perspective, 60 degrees at
    // distance 10 gives a half height of 10 * tan(30°), about 5.77.
    const float halfHeight =
        m_orthographic ? m_orthographicSize : distance * std::tan(m_fieldOfView * Math::DEG_TO_RAD / 2);
    return Vec2(Aspect(), 1.0f) * halfHeight * 2.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the object's pose: a point is first moved by the negated position, then
    // turned by the conjugate, which inverts a rotation of unit length.
    return glm::translate(glm::mat4_cast(glm::conjugate(Owner()->Rotation())), -Owner()->Position());
}

Mat4 Camera::ViewProjection() const {
    // The frustum is given by its bounds on the near plane, hence the size at that distance.
    const Vec2 half = ViewSizeAt(m_nearClip) / 2.0f;
    const auto project = m_orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    return project(-half.x, half.x, -half.y, half.y, m_nearClip, m_farClip) * ViewMatrix();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 seen = ViewMatrix() * Vec4(world, 1.0f);
    const Vec2 size = ViewSizeAt(seen.z);
    // In perspective the size is 0 at the camera's own depth, where the division has no answer, so
    // the result is the zero vector.
    return size.y != 0.0f ? Vec3(Vec2(seen) / size + 0.5f, seen.z) : Vec3();
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 seen((Vec2(viewport) - 0.5f) * ViewSizeAt(viewport.z), viewport.z);
    return Owner()->Position() + Owner()->Rotation() * seen;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(PixelSize(), 1.0f); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1.0f)); }

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // The ray starts on the near plane, not at the camera. Taking a second point on the far plane
    // suits both projections: orthographic rays come out parallel, perspective ones fan out.
    const Vec3 origin = ScreenToWorldPoint(Vec3(screen, m_nearClip));
    return {origin, Math::Normalized(ScreenToWorldPoint(Vec3(screen, m_farClip)) - origin)};
}
