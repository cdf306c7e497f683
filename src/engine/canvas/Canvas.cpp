#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasWalk.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/HitArea.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/ResetHook.h"
#include "engine/render/Batcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/text/GlyphAtlas.h"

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

/// Draws a canvas's graphics so that they look as they do drawn one by one in order, in fewer draw calls: a graphic
/// that draws with what an earlier one drew with joins that one's call, so long as it shares no pixel with anything
/// drawn between them. A screen of buttons, each a frame, an icon and a label, then costs a call for the frames, one
/// for each sheet of icons and one for the labels, rather than three a button.
class Painter : public CanvasWalk {
public:
    explicit Painter(Batcher& batcher)
        : m_batcher(batcher),
          m_viewProjection(batcher.CurrentCamera().ViewProjection()),
          m_margin(MARGIN_PIXELS * 2.0f / batcher.CurrentCamera().PixelSize()) {}

    void Paint(const Canvas& canvas) {
        Run(canvas);
        DrawHeld();
    }

private:
    /// What a held graphic draws with, and where on the screen, in normalised device coordinates.
    struct Held {
        Graphic* graphic;
        float alpha;
        const Material* material;
        const Texture* texture;
        Vec2 low, high;
    };
    /// Held graphics that share a call, in their order.
    struct Call {
        std::vector<size_t> members;
    };

    /// Keeps a pixel or two between what is taken to share no pixel, whatever the rounding on the way to the screen.
    static constexpr float MARGIN_PIXELS = 2.0f;

    bool Wants(const State& state) const override { return state.groups.alpha > 0; }

    void Visit(Graphic& graphic, const State& state) override {
        if (!m_masks.empty() && !m_masks.back().Overlaps(WorldBox(*graphic.RectTransform()))) return;
        if (!Hold(graphic, state.groups.alpha)) {
            DrawHeld();
            graphic.Draw(m_batcher, state.groups.alpha);
        }
    }

    bool EnterMask(const RectTransform& mask) override {
        DrawHeld();
        // Long lists skip what is well out of sight. The margin is for texts and particles that overhang their boxes.
        const Rect box = WorldBox(mask);
        m_masks.push_back(Rect::FromMinMax(box.Min() - box.Size() / 4.0f, box.Max() + box.Size() / 4.0f));
        m_batcher.PushClip(mask.WorldCorners());
        return true;
    }

    void LeaveMask() override {
        DrawHeld();
        m_masks.pop_back();
        m_batcher.PopClip();
    }

    /// Holds back a graphic whose quads all draw with one material and texture and lie wholly in front of the eye.
    /// Others, such as particles, which draw in their own way, are drawn where they come.
    bool Hold(Graphic& graphic, float alpha) {
        const std::type_info& type = typeid(graphic);
        if (type == typeid(HitArea)) return true;
        if (type != typeid(Image) && type != typeid(Label) && type != typeid(RawImage)) return false;
        if (!(graphic.GetColor().a > 0)) return true;
        const QuadMesh& mesh = graphic.Mesh();
        if (mesh.quads.empty()) return true;
        Held held{&graphic, alpha, nullptr, nullptr, Vec2(Math::INF), Vec2(-Math::INF)};
        const Mat4 toScreen = m_viewProjection * graphic.Owner()->LocalToWorld();
        for (size_t i = 0; i < mesh.quads.size(); ++i) {
            const QuadMesh::Quad& quad = mesh.quads[i];
            const Material* material = quad.role == QuadMesh::Role::PICTURE ? graphic.Material().Get()
                                                                            : &GlyphAtlas::Instance().GlyphMaterial();
            if (!material) material = &Material::Default();
            // Where a shader moves the corners, the box round them says nothing of what it may cover.
            if (material->ActiveShader().MovesVertices()) return false;
            if (i == 0) {
                held.material = material;
                held.texture = quad.texture.Get();
            } else if (!DrawAlike(held, material, quad.texture.Get())) {
                return false;
            }
            for (const QuadMesh::Corner& corner : quad.corners) {
                const Vec4 clip = toScreen * Vec4(corner.position, 0.0f, 1.0f);
                if (!(clip.w > 0.0f)) return false;
                const Vec2 point = Vec2(clip) / clip.w;
                held.low = glm::min(held.low, point);
                held.high = glm::max(held.high, point);
            }
        }
        if (!std::isfinite(held.low.x + held.low.y + held.high.x + held.high.y)) return false;
        held.low -= m_margin;
        held.high += m_margin;
        Place(m_held.size(), held);
        m_held.push_back(held);
        return true;
    }

    static bool DrawAlike(const Held& held, const Material* material, const Texture* texture) {
        return texture == held.texture && (material == held.material || material->AppliesAlike(*held.material));
    }

    static bool Overlap(const Held& a, const Held& b) {
        return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
    }

    /// Joins the earliest call that draws alike and after which nothing that it overlaps is drawn, which leaves the
    /// later calls free for what follows; else starts a call.
    void Place(size_t index, const Held& held) {
        std::optional<size_t> joined;
        for (size_t call = m_calls.size(); call-- > 0;) {
            const std::vector<size_t>& members = m_calls[call].members;
            if (DrawAlike(held, m_held[members.front()].material, m_held[members.front()].texture)) joined = call;
            const auto overlaps = [&](size_t member) { return Overlap(held, m_held[member]); };
            if (std::ranges::any_of(members, overlaps)) break;
        }
        if (joined) {
            m_calls[*joined].members.push_back(index);
        } else {
            m_calls.push_back({{index}});
        }
    }

    void DrawHeld() {
        for (const Call& call : m_calls) {
            for (const size_t member : call.members) m_held[member].graphic->Draw(m_batcher, m_held[member].alpha);
        }
        m_calls.clear();
        m_held.clear();
    }

    Batcher& m_batcher;
    Mat4 m_viewProjection;
    Vec2 m_margin;
    std::vector<Rect> m_masks;
    std::vector<Held> m_held;
    std::vector<Call> m_calls;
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
    Painter(batcher).Paint(*this);
}
