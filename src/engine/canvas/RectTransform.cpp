/*
 * Works out a rectangle from its parent's and keeps the object's local position in step. That
 * position is a reference point, set by the anchors and pivot within the parent, plus the anchored
 * position. Follow takes in authored values, moves the object if the reference has shifted, and
 * passes a changed rectangle down to the children. Rect brings stale state up to date, so
 * accessors call it before they read or change a field. This happens inside const methods too, so
 * even a read can move the object.
 */
#include "engine/canvas/RectTransform.h"

#include <map>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneState.h"

REGISTER_TYPE(RectTransform);

void Anchors::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

bool Anchors::ReadShorthand(const Json& json) {
    static const std::map<std::string, Vec4> NAMED = {
        {"topLeft", {0, 1, 0, 1}},     {"top", {0.5, 1, 0.5, 1}},        {"topRight", {1, 1, 1, 1}},
        {"left", {0, 0.5, 0, 0.5}},    {"center", {0.5, 0.5, 0.5, 0.5}}, {"right", {1, 0.5, 1, 0.5}},
        {"bottomLeft", {0, 0, 0, 0}},  {"bottom", {0.5, 0, 0.5, 0}},     {"bottomRight", {1, 0, 1, 0}},
        {"stretchTop", {0, 1, 1, 1}},  {"stretchX", {0, 0.5, 1, 0.5}},   {"stretchBottom", {0, 0, 1, 0}},
        {"stretchLeft", {0, 0, 0, 1}}, {"stretchY", {0.5, 0, 0.5, 1}},   {"stretchRight", {1, 0, 1, 1}},
        {"stretch", {0, 0, 1, 1}}};
    Vec4 corners;
    if (const auto named = NAMED.find(json.AsString()); named != NAMED.end()) {
        corners = named->second;
    } else if (const size_t count = json.Items().size(); count == 2 || count == 4) {
        // Two numbers serve as both corners: [0.5, 1] is read as 0.5, 1, 0.5, 1, which anchors to
        // a point.
        for (int i = 0; i < 4; ++i) corners[i] = json.At(i % count).AsFloat();
    } else {
        return false;
    }
    min = {corners.x, corners.y};
    max = {corners.z, corners.w};
    return true;
}

void RectTransform::Describe(Fields& fields) {
    fields("m_anchor", m_anchor);
    fields("m_pivot", m_pivot);
    fields("m_size", m_size);
    fields("m_pos", m_pos);
    fields("m_inset", m_inset);
    // Not for content. A copy needs it to tell its anchored position from the position that it was copied at.
    fields("m_reference", m_reference);
}

Ref<RectTransform> RectTransform::Of(Ref<SceneObject> object) {
    const Ref<RectTransform> own = object->GetComponent<RectTransform>();
    return own ? own : object->AddComponent<RectTransform>();
}

Vec2 RectTransform::Anchored() const {
    const Vec2 position = Owner()->LocalPosition();
    // While the object stands where Place put it, the stored value comes back free of rounding
    // from the subtraction. If something else has moved it, the anchored position follows from
    // where it is now.
    return position == m_reference + m_placedAt ? m_placedAt : position - m_reference;
}

void RectTransform::Place(Vec2 anchoredPosition) const {
    m_placedAt = anchoredPosition;
    const Vec3 position(m_reference + anchoredPosition, Owner()->LocalPosition().z);
    if (position != Owner()->LocalPosition()) Owner()->SetLocalPosition(position);
}

void RectTransform::TakeAuthoredPlace() const {
    if (!m_size) {
        const Ref<Graphic> graphic = GetComponent<Graphic>();
        // The comparison gives 1 on an axis whose anchors meet and 0 on one that stretches. A
        // native size of 100 x 40 under "stretchX" becomes (0, 40), so the width comes from the
        // parent alone.
        m_size = graphic ? graphic->NativeSize() * Vec2(glm::equal(m_anchor.min, m_anchor.max)) : Vec2();
    }
    if (!m_pos && !m_inset) return;

    Vec2 position = m_pos.value_or(Anchored());
    for (int axis = 0; m_inset && axis < 2; ++axis) {
        const float low = (*m_inset)[axis];
        const float high = (*m_inset)[axis + 2];
        const bool stretches = m_anchor.min[axis] != m_anchor.max[axis];
        float& size = (*m_size)[axis];
        // With insets of 10 and 30 in a parent 400 wide and anchors at 0 and 1, the size delta is
        // -40 and the width 360. A pivot of 0.5 then gives a position of 10 - 20 = -10.
        if (stretches) size = -low - high;
        if (stretches || (!m_pos && m_anchor.min[axis] == 0)) {
            position[axis] = low + size * m_pivot[axis];
        } else if (!m_pos && m_anchor.min[axis] == 1) {
            // Measured back from the high edge: an inset of 20, a size of 100 and a pivot of 0.5
            // give -70. An authored position wins over the inset here, and an anchor that is
            // neither 0 nor 1 leaves it unused.
            position[axis] = -high - size * (1 - m_pivot[axis]);
        }
    }
    // Authored values are taken once; left in place, they would undo later moves at the next
    // refresh.
    m_pos.reset();
    m_inset.reset();
    Place(position);
}

Rect RectTransform::ParentRect() const {
    const Ref<SceneObject> parent = Owner()->Parent();
    const Ref<RectTransform> outer = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return outer ? outer->Rect() : ::Rect();
}

Vec2 RectTransform::ReferenceIn(const ::Rect& parent) const {
    return parent.Min() + parent.Size() * (m_anchor.min + (m_anchor.max - m_anchor.min) * m_pivot);
}

void RectTransform::Follow(const ::Rect& parent) const {
    TakeAuthoredPlace();
    if (const Vec2 reference = ReferenceIn(parent); reference != m_reference) {
        // Has to be read against the old reference, or the shift would pass for a move of the
        // object. At 30 with a reference of 20 the anchored position is 10, so a new reference of
        // 50 puts the object at 60.
        const Vec2 anchored = Anchored();
        m_reference = reference;
        Place(anchored);
    }

    const Vec2 size = parent.Size() * (m_anchor.max - m_anchor.min) + m_size.value_or(Vec2());
    // The origin lies at the pivot: a width of 100 with a pivot of 0.25 runs from -25 to 75.
    const ::Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // An unchanged rectangle ends the descent, as the children's references depend on nothing else
    // of this object.
    if (rect == m_rect) return;
    m_rect = rect;
    for (const SceneObject* child : Owner()->Children()) {
        if (const Ref<RectTransform> inner = child->GetComponent<RectTransform>()) inner->Follow(rect);
    }
}

void RectTransform::Refresh() const { Follow(ParentRect()); }

void RectTransform::OnParentChanged() {
    // An object moved in place keeps its rectangle, so the size delta is solved back from it: 100
    // wide under a parent of 400 with anchors at 0 and 1 gives -300. Setting the reference here
    // keeps Follow from seeing a shift and moving the object.
    if (SceneState::Get().movedInPlace == Owner()) {
        const ::Rect parent = ParentRect();
        m_reference = ReferenceIn(parent);
        m_size = m_rect.Size() - parent.Size() * (m_anchor.max - m_anchor.min);
    }
    Refresh();
}

Rect RectTransform::Rect() const {
    // A live rectangle is kept up to date by its parent; a template's is only ever asked.
    if (!m_size || m_pos || m_inset || m_rect == ::Rect() || Owner()->IsTemplate()) Refresh();
    return m_rect;
}

Vec2 RectTransform::AnchoredPosition() const {
    Rect();
    return Anchored();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Rect();
    Place(position);
}

Vec2 RectTransform::SizeDelta() const {
    Rect();
    return m_size.value_or(Vec2());
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == SizeDelta()) return;
    m_size = sizeDelta;
    Refresh();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Authored size and insets are settled under the old anchors first. The size delta and
    // anchored position then stay as they are, and the rectangle changes with the new anchors.
    Rect();
    m_anchor = {min, max};
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Rect();
    m_pivot = pivot;
    Refresh();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + (max - min) * m_pivot);
}

// The reverse of the sum in Follow: to be 300 wide in a parent of 400 with anchors at 0 and 1, the
// size delta must be -100.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (m_anchor.max - m_anchor.min)); }

void RectTransform::SetSizeAlong(int axis, float size) {
    Vec2 sizeDelta = SizeDelta();
    sizeDelta[axis] = size - ParentRect().Size()[axis] * (m_anchor.max - m_anchor.min)[axis];
    SetSizeDelta(sizeDelta);
}

Tween RectTransform::TweenAnchoredPosition(Vec2 to, float time) {
    return Tween::Custom(
        this, [this] { return Vec4(AnchoredPosition(), 0, 0); }, [this](Vec4 value) { SetAnchoredPosition(value); },
        Vec4(to, 0, 0), time);
}

Tween RectTransform::TweenAnchoredAxis(int axis, float to, float time) {
    const auto set = [this, axis](Vec4 value) {
        // Read afresh at each step, so a tween of the other axis can run at the same time.
        Vec2 position = AnchoredPosition();
        position[axis] = value.x;
        SetAnchoredPosition(position);
    };
    return Tween::Custom(this, [this, axis] { return Vec4(AnchoredPosition()[axis]); }, set, Vec4(to), time);
}

Tween RectTransform::TweenSizeDelta(Vec2 to, float time) {
    return Tween::Custom(
        this, [this] { return Vec4(SizeDelta(), 0, 0); }, [this](Vec4 value) { SetSizeDelta(value); }, Vec4(to, 0, 0),
        time);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Vec2 min = Rect().Min(), max = Rect().Max();
    const auto corner = [this](float x, float y) { return Owner()->TransformPoint({x, y, 0}); };
    // Goes round from the low corner, up the low x side first.
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Ref<Canvas> RectTransform::RootCanvas() const {
    const Ref<Canvas> nearest = GetComponentInParent<Canvas>();
    return nearest ? nearest->RootCanvas() : nullptr;
}

Ref<Camera> RectTransform::ViewingCamera() const {
    const Ref<Canvas> canvas = RootCanvas();
    if (!canvas) return Camera::Main();
    // The camera may have moved or changed size since the last layout, and corners taken before
    // this would be out of date.
    canvas->FitToCamera();
    return canvas->WorldCamera();
}

Rect RectTransform::ScreenRect() const {
    // Comes before the corners are read, because finding the camera also fits the canvas.
    const Ref<Camera> camera = ViewingCamera();
    if (!camera) return {};
    Vec2 min(Math::INF), max(-Math::INF);
    for (const Vec3& corner : WorldCorners()) {
        const Vec2 point = camera->WorldToScreenPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return ::Rect::FromMinMax(min, max);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPosition) const {
    const Ref<Camera> camera = ViewingCamera();
    return camera ? ScreenToLocal(screenPosition, *camera) : std::nullopt;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPosition, const Camera& camera) const {
    const Camera::Ray ray = camera.ScreenPointToRay(screenPosition);
    const Mat4& toWorld = Owner()->LocalToWorld();
    // Solves origin + x * right + y * up = a point of the ray, which needs no inverse of a flattened z.
    const Vec3 right(toWorld[0]), up(toWorld[1]), offset = ray.origin - Vec3(toWorld[3]);
    const Vec3 acrossUp = glm::cross(up, ray.direction);
    const float area = glm::dot(right, acrossUp);
    // The area nears zero when the ray runs along the plane or an axis is scaled to nothing.
    // Written as a negation, the test also turns away NaN.
    if (!(std::abs(area) > 1e-14f)) return std::nullopt;
    // Each product cancels the ray's direction and one axis, leaving the other coordinate times
    // the area.
    return Vec2(glm::dot(offset, acrossUp), glm::dot(offset, glm::cross(ray.direction, right))) / area;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPosition) const {
    const std::optional<Vec2> point = ScreenToLocal(screenPosition);
    // The rectangle is read after the conversion, which may have resized it by fitting the canvas.
    return point && Rect().Contains(*point);
}
