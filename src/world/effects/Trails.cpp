/*
 * Draws ribbon trails from a ring of points, each owning two mesh vertices, so a new point
 * overwrites the oldest and the triangle list never changes. `Init` must come first, as it makes
 * the draw object and the buffers; `AddPoint` then extends the trail, `UpdateVelocity` drifts it
 * and `Terminate` closes it with a transparent cap. The seaweed lays one fixed strand through the
 * same calls. Apart from these, a tracker keeps itself over a target in the world or on a canvas,
 * and a path builds its curve from child objects.
 */
#include "world/effects/Trails.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/motion/PeriodicMovement.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(PolyTrailProps);
REGISTER_TYPE(PolyTrailDropped);
REGISTER_TYPE(SeaweedTendril);
REGISTER_TYPE(Tracker);
REGISTER_TYPE(CatmullRomPath);
REGISTER_TYPE(Tendril);

namespace {

Vec3 Along(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0}; }

Color32 Transparent(Color colour) {
    Color32 bytes = Color32::From(colour);
    bytes.a = 0;
    return bytes;
}

}  // namespace

void PolyTrailProps::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_material", m_material);
    fields("m_totalPoints", m_totalPoints);
    fields("m_width", m_width);
    fields("m_fadeOutPoints", m_fadeOutPoints);
    fields("m_trailSegmentAngleMin", m_trailSegmentAngleMin);
    fields("m_trailSegmentAngleMax", m_trailSegmentAngleMax);
    fields("m_trailSegmentMin", m_trailSegmentMin);
    fields("m_trailSegmentMax", m_trailSegmentMax);
    fields("m_trailCapLength", m_trailCapLength);
    fields("m_sortingLayerName", m_sortingLayerName);
}

void PolyTrailDropped::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_props", m_props);
}

void PolyTrailDropped::Init() {
    // Lets `Init` be called again without leaving the earlier ribbon on screen.
    if (m_drawObj) DestroyImmediate(m_drawObj);
    Owner()->SetActive(true);
    m_drawObj = SceneObject::Create("trackDraw");
    // The ribbon is drawn by a separate object, so its visibility has to be matched to this
    // component here and whenever that is enabled or disabled.
    m_drawObj->SetActive(IsActiveAndEnabled());
    const Ref<MeshRenderer> renderer = m_drawObj->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(m_props->m_material);
    renderer->SetSortingLayerName(m_props->m_sortingLayerName);
    m_mesh = renderer->OwnMesh();

    // Three slots hold two points and the transparent loop slot after them, the least that gives
    // one segment.
    m_totalPoints = std::max(m_props->m_totalPoints, 3);
    m_points.assign(m_totalPoints, TrailPoint());
    m_vertices.assign(2 * m_totalPoints, Vec3(0));
    m_colours.assign(2 * m_totalPoints, Color32());
    m_uvs.assign(2 * m_totalPoints, Vec2(0));
    m_triangles.assign(6 * m_totalPoints, 0);
    SetUpMesh();
}

void PolyTrailDropped::OnEnabled() {
    if (m_drawObj) m_drawObj->SetActive(true);
}

void PolyTrailDropped::OnDisabled() {
    if (m_drawObj) m_drawObj->SetActive(false);
}

void PolyTrailDropped::OnDestroyed() {
    if (m_drawObj) Destroy(m_drawObj);
}

void PolyTrailDropped::SetUpMesh() {
    if (!m_mesh) return;
    const int vertices = 2 * m_totalPoints;
    for (int i = 0; i < m_totalPoints; ++i) {
        m_colours[2 * i] = m_colours[2 * i + 1] = Transparent(m_points[i].m_col.ToColor());
        m_uvs[2 * i] = {0, 0};
        m_uvs[2 * i + 1] = {0, 1};
        // The last point joins the first.
        const int a = 2 * i, b = 2 * i + 1, c = (2 * i + 2) % vertices, d = (2 * i + 3) % vertices;
        // Two triangles fill the quad between a point and the next. With 4 points there are 8
        // vertices, and the last quad uses 6, 7, 0 and 1.
        const int triangle[6] = {a, b, c, b, d, c};
        std::copy(std::begin(triangle), std::end(triangle), m_triangles.begin() + 6 * i);
    }
    // Slot 0 does not hold a valid point yet; the first one goes into the slot after it.
    m_lastPoint = 0;
    m_oldestPoint = 0;
    m_loopPoint = 1;
    m_totalValidPoints = 0;
    m_mesh->Clear();
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetUvs(m_uvs);
    m_mesh->SetColors(std::span<const Color32>(m_colours));
    m_mesh->SetTriangles(m_triangles);
    // After `Init` the vertices are all zero, so bounds taken from them would have no size.
    m_mesh->SetLocalBounds(Bounds{Vec3(0), Vec3(30)});
    // Makes the next `AddPoint` begin with a transparent cap.
    m_terminated = true;
}

void PolyTrailDropped::RebuildPoint(int index) {
    const TrailPoint& point = m_points[index];
    m_colours[2 * index] = m_colours[2 * index + 1] = point.m_col;
    m_uvs[2 * index].x = m_uvs[2 * index + 1].x = 0;
    // The offset is at right angles to the heading: for heading 0 it points down the y axis. It is
    // applied to both sides, so a width of 0.5 with a point width of 1 gives a ribbon 1 unit
    // across.
    const Vec3 side = Math::FromEuler({0, 0, point.m_rot - 90}) * Vec3(m_props->m_width * point.m_width, 0, 0);
    m_vertices[2 * index] = point.m_pos + side;
    m_vertices[2 * index + 1] = point.m_pos - side;
}

void PolyTrailDropped::AddPoint(Vec3 pos, float heading, Color colour, float width, bool force, Vec2 velocity) {
    if (!m_mesh) return;
    // A new trail begins with a transparent point behind the first one, so that it fades in. The
    // flag is cleared before the nested call, which would otherwise add caps without end.
    if (m_terminated) {
        m_terminated = false;
        Color cap = colour;
        cap.a = 0;
        AddPoint(pos - Along(heading) * m_props->m_trailCapLength, heading, cap, width, true, velocity);
    }
    const int slot = GetNextPointIndex(m_lastPoint);
    m_points[slot].m_velocity = velocity;

    // Caps are forced past this test, which could reject one for being too short.
    if (!force && m_totalValidPoints > 0) {
        float spacing = m_props->m_trailSegmentMin;
        if (m_totalValidPoints > 1) {
            const float angleMin = m_props->m_trailSegmentAngleMin, angleMax = m_props->m_trailSegmentAngleMax;
            const float turn = std::clamp(
                std::abs(Math::DeltaAngle(m_points[GetPrevPointIndex(m_lastPoint)].m_rot, m_points[m_lastPoint].m_rot)),
                angleMin, angleMax);
            // The straighter the trail, the wider the spacing: with angle limits of 0 and 20 and
            // segments of 1 to 5, a turn of 5 gives 0.75 and a spacing of 4. Equal limits would
            // divide by zero, so they count as straight.
            const float straightness = angleMax > angleMin ? 1 - (turn - angleMin) / (angleMax - angleMin) : 1;
            spacing =
                m_props->m_trailSegmentMin + (m_props->m_trailSegmentMax - m_props->m_trailSegmentMin) * straightness;
        }
        const Vec2 step = Vec2(pos) - Vec2(m_points[m_lastPoint].m_pos);
        // Distance is measured from the last committed point, so small steps add up over several
        // calls until one is far enough.
        if (glm::length(step) < spacing) {
            m_points[slot].m_pos = pos;  // pending, not committed
            return;
        }
        // A point that passes the test takes the direction really travelled; a forced one keeps
        // the caller's heading.
        heading = glm::degrees(std::atan2(step.y, step.x));
    }

    TrailPoint& point = m_points[slot];
    point.m_pos = pos;
    point.m_col = Color32::From(colour);
    point.m_rot = heading;
    point.m_width = width;
    m_lastDroppedPos = pos;
    // The loop slot is not counted, so 10 slots hold at most 9 points.
    m_totalValidPoints = std::min(m_totalValidPoints + 1, m_totalPoints - 1);
    RebuildPoint(slot);

    m_lastPoint = slot;
    m_loopPoint = GetNextPointIndex(slot);
    // The slot after the newest point is laid on top of it with zero alpha. The quad between them
    // has no length, and the one that runs back across to the oldest point starts out transparent.
    TrailPoint& loop = m_points[m_loopPoint];
    loop.m_pos = pos;
    loop.m_rot = heading;
    loop.m_col = point.m_col;
    loop.m_col.a = 0;
    RebuildPoint(m_loopPoint);
    // Once the ring has come round, the loop slot has taken the oldest point's place, so the next
    // slot becomes the oldest.
    if (m_oldestPoint == m_loopPoint) m_oldestPoint = GetNextPointIndex(m_oldestPoint);
    FadeAndUpload();
}

void PolyTrailDropped::FadeAndUpload() {
    const int fadeOut = m_props->m_fadeOutPoints;
    // Counts the free slots, so the tail fades only when the ring is nearly full. With 10 slots, 9
    // valid points and a fade of 4, the oldest four get 0, 1/4, 1/2 and 3/4 of their alpha. The
    // count is not negative, so a fade of 0 skips the loop and its division.
    int k = m_totalPoints - 1 - m_totalValidPoints;
    if (k < fadeOut && m_lastPoint != m_oldestPoint) {
        for (int slot = m_oldestPoint; k < fadeOut && slot != m_lastPoint; ++k, slot = GetNextPointIndex(slot)) {
            const uint8_t alpha = static_cast<uint8_t>(m_points[slot].m_col.a * k / fadeOut);
            m_colours[2 * slot].a = m_colours[2 * slot + 1].a = alpha;
        }
    }
    Upload();
}

void PolyTrailDropped::Upload() {
    // Only positions and colours change after the set-up, so the triangles and texture coordinates
    // are not sent again.
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetColors(std::span<const Color32>(m_colours));
}

void PolyTrailDropped::Terminate() {
    if (!m_mesh || m_terminated) {
        m_terminated = true;
        return;
    }
    if (m_totalValidPoints > 0) {
        // A copy, because `AddPoint` writes to the same array and moves `m_lastPoint`.
        const TrailPoint newest = m_points[m_lastPoint];
        Color cap = newest.m_col.ToColor();
        cap.a = 0;
        AddPoint(newest.m_pos + Along(newest.m_rot) * m_props->m_trailCapLength, newest.m_rot, cap, newest.m_width,
                 true, newest.m_velocity);
    }
    // Set only after the closing cap, since `AddPoint` would otherwise take that cap for the start
    // of a new trail.
    m_terminated = true;
}

void PolyTrailDropped::UpdateVelocity() {
    if (!m_mesh) return;
    const float dt = Time::Delta();
    for (int i = 0; i < m_totalPoints; ++i) {
        m_points[i].m_pos += Vec3(m_points[i].m_velocity * dt, 0);
        RebuildPoint(i);
    }
    m_lastDroppedPos = m_points[m_lastPoint].m_pos;
    // Rebuilding restored full colours: fade the oldest again before the upload.
    FadeAndUpload();
}

void SeaweedTendril::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_trail", m_trail);
    fields("m_movement", m_movement);
}

void SeaweedTendril::OnStart() {
    if (!m_trail) return;
    m_trail->Init();
    const float angle = Owner()->EulerAngles().z;
    const Vec3 origin = Owner()->Position();
    // Leaves room for the starting cap and the loop slot: a total of 10 offers 8 points, one unit
    // apart, which make 9 with the cap and push none out.
    const int points = m_trail->Props()->m_totalPoints - 2;
    for (int i = 0; i < points; ++i) m_trail->AddPoint(origin + Along(angle) * float(i), angle, Color::WHITE, 1);
}

void Tracker::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_target", m_target);
}

void Tracker::Follow() {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    const SceneObject* parent = Owner()->Parent();
    const Ref<RectTransform> parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const Ref<Camera> world = Camera::Main();
    // Without both rects and a main camera there is no canvas to map to, so the world position is
    // copied as it is.
    if (!rect || !parentRect || !world) {
        Owner()->SetPosition(m_target->Position());
        return;
    }
    // On a screen it stands over the place where the target shows.
    const Vec3 screen = world->WorldToScreenPoint(m_target->Position());
    // If the point cannot be converted, the tracker stays where it was.
    if (const std::optional<Vec2> local = parentRect->ScreenToLocal(Vec2(screen))) rect->SetAnchoredPosition(*local);
}

void Tracker::SetTarget(Ref<SceneObject> target) {
    SceneObject* self = Owner();
    // Hidden while it moves to the new target. After 0.3 seconds it appears at six times its size
    // and shrinks to 1 within 0.35 seconds.
    self->SetActive(false);
    m_target = target;
    // `Follow` uses the target without a check, so its callers must make sure that there is one.
    if (target) Follow();
    self->SetLocalScale(6);
    Tween::DelayedCall(this, 0.3f, {this, [this] {
                                        Owner()->SetActive(true);
                                        Tween::Scale(Owner(), Vec3(1), 0.35f).Ease(EaseType::OUT_CUBIC);
                                        Sound::Play("uiWhoosh", 1, 0.7f);
                                    }});
}

void Tracker::Update() {
    if (!m_target) return;
    if (!m_target->ActiveInHierarchy()) {
        // Hiding its own object also ends these updates, so a target that comes back needs another
        // `SetTarget`.
        Owner()->SetActive(false);
        return;
    }
    Follow();
}

void CatmullRomPath::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("testCatmullSlider", testCatmullSlider);
}

void CatmullRomPath::Refresh() {
    // Clearing first allows repeated calls without doubling the points. The order of the children
    // is the order along the path, and their positions are relative to this object.
    curve.Clear();
    for (const SceneObject* child : Owner()->Children()) curve.AddPoint(child->LocalPosition());
}
