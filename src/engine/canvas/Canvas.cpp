#include "engine/canvas/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasWalk.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/ResetHook.h"
#include "engine/render/Batcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

REGISTER_TYPE(Canvas);

namespace {

std::vector<Ref<Canvas>> s_canvases;
const ResetHook s_reset([] { std::erase_if(s_canvases, [](const Ref<Canvas>& canvas) { return !canvas; }); });
const FrameHook s_layOut(FramePhase::LAYOUT, Canvas::ForceUpdateCanvases);

Rect WorldBox(const RectTransform& rect) {
    Vec2 min(Math::INF), max(-Math::INF);
    for (const Vec2 corner : rect.WorldCorners()) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

class Painter : public CanvasWalk {
public:
    explicit Painter(Batcher& batcher) : m_batcher(batcher) {}

private:
    bool Wants(const State& state) const override { return state.groups.alpha > 0; }

    void Visit(Graphic& graphic, const State& state) override {
        if (m_masks.empty() || m_masks.back().Overlaps(WorldBox(*graphic.RectTransform()))) {
            graphic.Draw(m_batcher, state.groups.alpha);
        }
    }

    bool EnterMask(const RectTransform& mask) override {
        // Long lists skip what is well out of sight. The margin is for texts and particles that overhang their boxes.
        const Rect box = WorldBox(mask);
        m_masks.push_back(Rect::FromMinMax(box.Min() - box.Size() / 4.0f, box.Max() + box.Size() / 4.0f));
        m_batcher.PushClip(mask.WorldCorners());
        return true;
    }

    void LeaveMask() override {
        m_masks.pop_back();
        m_batcher.PopClip();
    }

    Batcher& m_batcher;
    std::vector<Rect> m_masks;
};

}  // namespace

void Canvas::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_renderMode", m_renderMode);
    fields("m_camera", m_camera);
    fields("m_planeDistance", m_planeDistance);
    fields("m_overrideSorting", m_overrideSorting);
}

void Canvas::OnCreated() {
    RectTransform::Of(Owner());
    // One that code adds may be meant for the world, and must not be moved before it has been told so.
    if (Owner()->ChildCount() > 0) FitToCamera();
}

void Canvas::OnEnabled() {
    Renderer::OnEnabled();
    const auto isNewer = [this](const Ref<Canvas>& other) { return other && other->m_age > m_age; };
    s_canvases.insert(std::ranges::find_if(s_canvases, isNewer), this);
    if (Owner()->ChildCount() > 0) FitToCamera();
}

void Canvas::OnDisabled() {
    Renderer::OnDisabled();
    std::erase_if(s_canvases, [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

std::vector<Ref<Canvas>> Canvas::All() { return s_canvases; }

void Canvas::ForceUpdateCanvases() {
    for (const Ref<Canvas>& canvas : All()) {
        if (!canvas || !canvas->IsRootCanvas()) continue;
        canvas->FitToCamera();
        Layout::Update(canvas->Owner());
    }
}

void Canvas::SetRenderMode(::RenderMode mode) {
    m_renderMode = mode;
    FitToCamera();
}

Ref<Camera> Canvas::WorldCamera() const {
    const Ref<Camera> own = RootCanvas()->m_camera;
    return own ? own : Camera::Main();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
    m_camera = camera;
    FitToCamera();
}

void Canvas::SetPlaneDistance(float distance) {
    m_planeDistance = distance;
    FitToCamera();
}

Ref<Canvas> Canvas::Outer() const {
    const Ref<SceneObject> parent = Owner()->Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Ref<Canvas> Canvas::RootCanvas() const {
    const Ref<Canvas> outer = Outer();
    return outer ? outer->RootCanvas() : GetComponent<Canvas>();
}

bool Canvas::IsShown() const {
    const Ref<Canvas> outer = Outer();
    return IsActiveAndEnabled() && (!outer || outer->IsShown());
}

float Canvas::ScaleFactor() const {
    const Ref<Camera> camera = WorldCamera();
    const Vec2 pixels = camera ? camera->PixelSize() : Screen::Size();
    const Ref<CanvasScaler> scaler = RootCanvas()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(pixels) : CanvasScaler::ScaleToContain(CanvasScaler::DESIGN_RESOLUTION, pixels);
}

void Canvas::FitToCamera() {
    if (m_renderMode != ::RenderMode::SCREEN_SPACE_CAMERA || Owner()->IsTemplate() || Outer()) return;
    const Ref<Camera> camera = WorldCamera();
    const Vec2 size = (camera ? camera->PixelSize() : Screen::Size()) / ScaleFactor();
    if (!(size.x > 0 && size.y > 0)) return;

    const Ref<RectTransform> rect = RectTransform::Of(Owner());
    rect->SetPivot(Vec2(0.5f));
    rect->SetSize(size);
    if (!camera) return;

    const SceneObject& eye = *camera->Owner();
    const Ref<SceneObject> parent = Owner()->Parent();
    const float parentScale = parent && parent->LossyScale().y != 0 ? parent->LossyScale().y : 1;
    Owner()->SetPosition(eye.Position() + eye.Forward() * m_planeDistance);
    Owner()->SetRotation(eye.Rotation());
    Owner()->SetLocalScale(camera->ViewSizeAt(m_planeDistance).y / size.y / parentScale);
}

void Canvas::Draw(Batcher& batcher) {
    if (!SortsItself() || !IsShown()) return;
    const bool fillsAView = RootCanvas()->m_renderMode == ::RenderMode::SCREEN_SPACE_CAMERA;
    if (fillsAView && WorldCamera().Get() != &batcher.CurrentCamera()) return;
    Painter(batcher).Run(*this);
}
