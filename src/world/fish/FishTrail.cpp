/*
 * Draws a ribbon that flows out behind a moving object. UpdateTrail lets the older points drift,
 * has AddPoint either slide the newest point along with the emitter or start another, and then has
 * UpdateMesh turn the points into vertex pairs from head to tail, which UploadCurve refines into
 * the drawn mesh. The points sit in a ring linked by SetupRing, with two slots left free for the
 * end caps. OnAllocate must size the buffers before InitTemplate binds the props, and UpdateTrail
 * does nothing until props are bound.
 */
#include "world/fish/FishTrail.h"

#include <cmath>
#include <span>

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "world/fish/FishTrailTemplate.h"

REGISTER_TYPE(FishTrail);

namespace {

/// The ribbon is never culled within this many units of its draw object.
constexpr float MESH_EXTENT = 15.0f;

/// Pieces drawn between two neighbouring points. The points lie a spacing apart and each drifts off the way its
/// emitter faced, so a fish that weaves leaves them turning corners; the ribbon is drawn round those on a curve.
constexpr int CURVE_STEPS = 4;

/// The centripetal Catmull-Rom curve from `b` to `c` at `u` in 0..1: it neither overshoots nor loops where one
/// piece is much shorter than its neighbours, as the tail's shrinking piece is.
Vec3 CurvePoint(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
    // The floor keeps coinciding points from getting equal knots, which would make mix divide by
    // zero.
    const auto knot = [](Vec3 p, Vec3 q) { return std::max(std::sqrt(Math::Length(q - p)), 1e-4f); };
    const float t1 = knot(a, b), t2 = t1 + knot(b, c), t3 = t2 + knot(c, d);
    const float t = t1 + (t2 - t1) * u;
    const auto mix = [t](Vec3 p, Vec3 q, float from, float to) { return p + (q - p) * ((t - from) / (to - from)); };
    const Vec3 a1 = mix(a, b, 0.0f, t1), a2 = mix(b, c, t1, t2), a3 = mix(c, d, t2, t3);
    return mix(mix(a1, a2, 0.0f, t2), mix(a2, a3, t1, t3), t1, t2);
}

Color32 Mix(Color32 a, Color32 b, float t) {
    const auto channel = [t](uint8_t x, uint8_t y) {
        // Rounds to the nearest step: 0 to 255 at 0.25 is 63.75 and gives 64.
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace

void FishTrail::FishTrailProps::Describe(Fields& fields) {
    fields("m_material", m_material);
    fields("m_color", m_color);
    fields("m_width", m_width);
    fields("m_numPoints", m_numPoints);
    fields("m_trailSegmentMin", m_trailSegmentMin);
    fields("m_sortingOrder", m_sortingOrder);
    fields("m_flip", m_flip);
}

std::string FishTrail::TrailPoint::ToString() const {
    return fmt::format("TrailPoint {} ({}, {})", m_index, m_pos.x, m_pos.y);
}

void FishTrail::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("m_totalAllocatedPoints", m_totalAllocatedPoints);
}

void FishTrail::OnAllocate() {
    m_drawObj = SceneObject::Create("trackDraw");
    m_render = m_drawObj->AddComponent<MeshRenderer>();
    m_mesh = m_render->OwnMesh();

    // All buffers get their full size here, and later steps only rewrite them. With 20 points
    // there are 19 * 4 + 1 = 77 curve pairs, so 154 vertices and 456 indices. The ring links and
    // the head and tail point into m_points, so that vector must not be resized while they are in
    // use.
    const int allocated = std::max(m_totalAllocatedPoints, 2);
    m_points.assign(allocated, {});
    for (int i = 0; i < allocated; ++i) m_points[i].m_index = i;
    m_vertices.assign(2 * allocated, Vec3(0.0f));
    m_uvs.assign(2 * allocated, Vec2(0.0f));
    m_colours.assign(2 * allocated, {});
    const int curvePairs = (allocated - 1) * CURVE_STEPS + 1;
    m_curveVertices.assign(2 * curvePairs, Vec3(0.0f));
    m_curveUvs.assign(2 * curvePairs, Vec2(0.0f));
    m_curveColours.assign(2 * curvePairs, {});
    m_triangles.assign(6 * curvePairs - 6, 0);

    for (int i = 0; i < allocated; ++i) {
        Color32 clear = m_points[i].m_col;
        clear.a = 0;
        m_colours[2 * i] = m_colours[2 * i + 1] = clear;
        m_uvs[2 * i] = {0.0f, 0.0f};
        m_uvs[2 * i + 1] = {1.0f, 0.0f};
    }
    // Two triangles join each pair to the next: piece 1 uses vertices 2, 4, 3 and 3, 4, 5. The
    // pattern never changes, so a shorter ribbon needs only the front part of this list.
    for (int i = 0; i + 1 < curvePairs; ++i) {
        const int v = 2 * i;
        const int t = 6 * i;
        m_triangles[t] = v;
        m_triangles[t + 1] = v + 2;
        m_triangles[t + 2] = v + 1;
        m_triangles[t + 3] = v + 1;
        m_triangles[t + 4] = v + 2;
        m_triangles[t + 5] = v + 3;
    }
    m_totalVisiblePoints = 0;
    m_mesh->Clear();
    m_mesh->SetVertices(m_curveVertices);
    m_mesh->SetColors(m_curveColours);
    m_mesh->SetUvs(m_curveUvs);
    m_mesh->SetTriangles(m_triangles);
    m_mesh->SetLocalBounds(Bounds{Vec3(0.0f), Vec3(2 * MESH_EXTENT)});
    m_drawObj->SetActive(false);
}

void FishTrail::OnDestroyed() {
    // The draw object has no parent that would take it along, so the trail has to destroy it
    // itself.
    if (m_drawObj) Destroy(m_drawObj.Get());
}

bool FishTrail::Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
    EntityBase::Init(templateObject, localPosition, localRotation, localScale);
    const Ref<FishTrailTemplate> tpl = templateObject ? templateObject->GetComponent<FishTrailTemplate>() : nullptr;
    InitTemplate(tpl ? &tpl->m_trailProps : nullptr);
    return true;
}

// Keeps the pointer, not a copy, so the props must outlive the binding. With null the ring stays
// as it was and SetVisible turns the draw object off.
void FishTrail::InitTemplate(const FishTrailProps* props) {
    m_props = props;
    if (props) {
        m_render->SetSharedMaterial(props->m_material);
        m_totalVisiblePoints = 0;
        SetupRing(std::clamp(props->m_numPoints, 2, static_cast<int>(m_points.size())));
        m_render->SetSortingOrder(props->m_sortingOrder);
        m_effectivePointDistance = props->m_trailSegmentMin;
    }
    m_drawObj->SetPosition(Owner()->Position());
    SetVisible(true);
}

// Links the first slots into a closed ring and empties it, so the next AddPoint starts a new
// ribbon. With 10 slots, slot 0 follows slot 9. m_props must already be set, since the flip is
// read from it.
void FishTrail::SetupRing(int slots) {
    m_totalUseablePoints = slots;
    m_head = m_tail = nullptr;
    for (int i = 0; i < slots; ++i) {
        TrailPoint& point = m_points[i];
        point.m_next = &m_points[(i + 1) % slots];
        point.m_prev = &m_points[(i + slots - 1) % slots];
        const bool flip = m_props && m_props->m_flip;
        m_uvs[2 * i].x = flip ? 0.0f : 1.0f;
        m_uvs[2 * i + 1].x = flip ? 1.0f : 0.0f;
    }
}

// Gives the direction opposite the emitter's up axis, in degrees from -90 to 270. A rotation of 0
// gives -90, and -30 first becomes 330 and gives 240.
float FishTrail::EmissionAngle() const {
    float z = std::fmod(Owner()->EulerAngles().z, 360.0f);
    if (z < 0.0f) z += 360.0f;
    return z - 90.0f;
}

void FishTrail::UpdateTrail(float widthScale, float speed, float yMult) {
    if (!m_props) return;
    // A yMult of 2 lengthens a spacing of 0.1 to 0.13.
    m_effectivePointDistance = m_props->m_trailSegmentMin + yMult * 0.15f * m_props->m_trailSegmentMin;
    const Vec3 position = Owner()->Position();
    // UpdateMesh writes vertices relative to the owner's position, so the draw object has to stand
    // at that same position.
    m_drawObj->SetPosition(position);
    if (m_head && m_head != m_tail) {
        const float dt = Time::Delta();
        // The head is left out because it stays pinned to the emitter until the next point takes
        // over.
        for (TrailPoint* point = m_tail; point != m_head; point = point->m_next) point->m_pos += point->m_velocity * dt;
    }
    AddPoint(position, widthScale, speed);
    UpdateMesh();
    m_render->SetEnabled(m_totalVisiblePoints > 0);
}

void FishTrail::AddPoint(Vec3 position, float width, float speed) {
    if (m_totalUseablePoints < 2) return;
    const float angle = EmissionAngle();
    if (m_head && m_head != m_tail) {
        // The distance is measured from the point before the head, so the newest segment stretches
        // until it reaches the spacing. Until then only the head's position and angle change; its
        // velocity, colour and width stay as emitted.
        const Vec3 before(m_head->m_prev->m_pos, 0.0f);
        const float spacing = m_effectivePointDistance;
        if (Math::SqrLength(position - before) < spacing * spacing) {
            m_head->m_pos = Vec2(position);
            m_head->m_rot = angle;
            return;
        }
    }
    float boost = 1.0f;
    if (m_head) {
        m_head = m_head->m_next;
        // Moves the tail up before the ring fills, leaving one free slot beyond each end for the
        // caps. With 10 slots at most 8 points are live.
        if (m_head->m_next == m_tail->m_prev) m_tail = m_tail->m_next;
    } else {
        m_head = m_tail = &m_points[1];
        boost = 30.0f;  // The very first point shoots back, so that a new ribbon unfurls at once.
    }
    m_head->m_velocity = boost * speed * ExtensionsFloat::DegreesToVector(angle);
    m_head->m_pos = Vec2(position);
    m_head->m_col = Color32::From(m_props ? m_props->m_color : Color::WHITE);
    m_head->m_rot = angle;
    m_head->m_width = width;
    // Counts points started, not updates that merely slide the head. The limit comes from the
    // allocation, not from the ring's slot count.
    m_totalVisiblePoints = std::min(m_totalVisiblePoints + 1, m_totalAllocatedPoints - 1);
}

void FishTrail::WritePair(int pair, const TrailPoint& point, Vec2 origin, float along) {
    m_colours[2 * pair] = m_colours[2 * pair + 1] = point.m_col;
    m_uvs[2 * pair].y = m_uvs[2 * pair + 1].y = along;
    const float halfWidth = m_props->m_width * point.m_width;
    // The offset runs across the ribbon. For an unturned emitter and a half-width of 0.2 the angle
    // is -180, so the pair's first vertex lies 0.2 to the right and the second 0.2 to the left.
    const Vec2 offset = ExtensionsTransform::Rotate({halfWidth, 0.0f}, point.m_rot - 90.0f);
    const Vec2 relative = point.m_pos - origin;
    m_vertices[2 * pair] = Vec3(relative - offset, 0.0f);
    m_vertices[2 * pair + 1] = Vec3(relative + offset, 0.0f);
}

// Puts both vertices on the ribbon's centre line, which closes the end. The pair's colour and
// texture coordinates are left as they are.
void FishTrail::WriteCap(int pair, const TrailPoint& point, Vec2 origin) {
    const Vec2 relative = point.m_pos - origin;
    m_vertices[2 * pair] = m_vertices[2 * pair + 1] = Vec3(relative, 0.0f);
}

void FishTrail::UpdateMesh() {
    // Below four slots there is no room for two points and two caps.
    if (!m_head || m_head == m_tail || m_totalUseablePoints < 4) return;
    const float d = m_effectivePointDistance;
    const float n = static_cast<float>(m_totalUseablePoints);
    const Vec2 origin = Vec2(Owner()->Position());

    // The share of the spacing that the newest segment already covers; the tail segment may keep
    // only the rest. With a spacing of 0.1 and a newest segment of 0.03, the tail segment is cut
    // to at most 0.07.
    const float a = std::min(Math::Length(m_head->m_pos - m_head->m_prev->m_pos), d);
    TrailPoint* headCap = m_head->m_next;
    headCap->m_pos = m_head->m_pos;
    WriteCap(0, *headCap, origin);
    WritePair(1, *m_head, origin, 0.0f);

    int pair = 2;
    // The texture runs from 0 at the head to 1 at the tail, and this start value grows with the
    // newest segment. The division by n - 4 below is not reached with four slots, since no point
    // then lies between head and tail.
    float along = (d > 0.0f ? a / d : 0.0f) / (n - 3.0f);
    for (TrailPoint* point = m_head->m_prev; point != m_tail; point = point->m_prev) {
        // Turns each inner point halfway between its neighbours. Going from head to tail, the
        // newer neighbour has already been smoothed in this pass and the older one has not, and
        // the result is stored for the next update.
        point->m_rot = ExtensionsFloat::DegreesLerpToward(point->m_prev->m_rot, point->m_next->m_rot, 0.5f);
        WritePair(pair++, *point, origin, along);
        along += 1.0f / (n - 4.0f);
    }

    const Vec2 toNewer = m_tail->m_next->m_pos - m_tail->m_pos;
    const float length = Math::Length(toNewer);
    const float allowed = d - a;
    // The length exceeds a limit that is never negative, so it is above zero and safe to divide
    // by.
    if (length > allowed) m_tail->m_pos += toNewer / length * (length - allowed);
    WritePair(pair++, *m_tail, origin, 1.0f);
    TrailPoint* tailCap = m_tail->m_prev;
    tailCap->m_pos = m_tail->m_pos;
    WriteCap(pair, *tailCap, origin);
    UploadCurve(pair);
}

void FishTrail::UploadCurve(int last) {
    m_curveLast = last;
    const auto vertex = [this](int pair, int side) { return m_vertices[2 * pair + side]; };
    int out = 0;
    const auto emit = [&](Vec3 left, Vec3 right, Vec2 uvLeft, Vec2 uvRight, Color32 colour) {
        m_curveVertices[2 * out] = left;
        m_curveVertices[2 * out + 1] = right;
        m_curveUvs[2 * out] = uvLeft;
        m_curveUvs[2 * out + 1] = uvRight;
        m_curveColours[2 * out] = m_curveColours[2 * out + 1] = colour;
        ++out;
    };
    // Each piece emits its start and three steps towards the next pair; its end is the start of
    // the following piece. The last cap is therefore still missing after this loop.
    for (int pair = 0; pair < last; ++pair) {
        // A cap's piece has no area: it stays straight, or the curve would bulge out of it.
        const bool cap = pair == 0 || pair + 1 == last;
        for (int step = 0; step < CURVE_STEPS; ++step) {
            const float t = static_cast<float>(step) / CURVE_STEPS;
            Vec3 side[2];
            for (int s = 0; s < 2; ++s) {
                const Vec3 b = vertex(pair, s), c = vertex(pair + 1, s);
                if (cap) {
                    side[s] = b + (c - b) * t;
                    continue;
                }
                // Beside a cap the curve carries straight on rather than bending towards the cap's point.
                const Vec3 a = pair - 1 > 0 ? vertex(pair - 1, s) : 2.0f * b - c;
                const Vec3 d = pair + 2 < last ? vertex(pair + 2, s) : 2.0f * c - b;
                side[s] = CurvePoint(a, b, c, d, t);
            }
            const Vec2 uvLeft = m_uvs[2 * pair] + (m_uvs[2 * pair + 2] - m_uvs[2 * pair]) * t;
            const Vec2 uvRight = m_uvs[2 * pair + 1] + (m_uvs[2 * pair + 3] - m_uvs[2 * pair + 1]) * t;
            emit(side[0], side[1], uvLeft, uvRight, Mix(m_colours[2 * pair], m_colours[2 * pair + 2], t));
        }
    }
    // The tail's cap, and every piece beyond it folded onto it.
    const int drawn = static_cast<int>(m_curveVertices.size()) / 2;
    // A ribbon ending at pair 9 gives 36 pieces, so 74 vertices and 216 indices are uploaded even
    // though the buffers hold more.
    const int pieces = std::min(out, drawn - 1);
    while (out < drawn)
        emit(vertex(last, 0), vertex(last, 1), m_uvs[2 * last], m_uvs[2 * last + 1], m_colours[2 * last]);
    // The folded pieces have no area and show nothing, so a short trail in many slots hands the drawing only the
    // pieces up to its tail's cap.
    const auto upToTheCap = [pieces](const auto& perVertex) { return std::span(perVertex).first(2 * (pieces + 1)); };
    m_mesh->SetVertices(upToTheCap(m_curveVertices));
    m_mesh->SetColors(upToTheCap(m_curveColours));
    m_mesh->SetUvs(upToTheCap(m_curveUvs));
    m_mesh->SetTriangles(std::span(m_triangles).first(6 * static_cast<size_t>(pieces)));
}

void FishTrail::ThrowTrail(float width) {
    if (m_totalAllocatedPoints < 2) return;
    const Vec3 position = Owner()->Position();
    const Vec2 backward = ExtensionsFloat::DegreesToVector(EmissionAngle());
    // Goes from the farthest position to the emitter, so the head ends on the emitter. Once two
    // points exist, each new position lies two spacings from the point before the head, so
    // AddPoint starts a point every time. A smaller ring keeps only the last ones. The mesh
    // follows at the next UpdateTrail.
    for (int k = m_totalAllocatedPoints - 2; k >= 0; --k) {
        AddPoint(position + Vec3(backward * m_effectivePointDistance * static_cast<float>(k), 0.0f), width, 1.0f);
    }
}

void FishTrail::SetVisible(bool visible) {
    if (!m_props) {
        m_drawObj->SetActive(false);
        return;
    }
    m_isVisible = visible;
    m_drawObj->SetActive(visible);
}

// Overrides the order from the props until InitTemplate sets it again.
void FishTrail::SetSortingOrder(std::string_view sortingLayer, int order) {
    m_render->SetSortingLayerName(sortingLayer);
    m_render->SetSortingOrder(order);
}

void FishTrail::UpdateFadeForPoint(int index, float alphaFactor) {
    if (index < 0 || index >= static_cast<int>(m_points.size())) return;
    // Starts from the point's stored colour, so repeated calls do not add up: alpha 255 at 0.5
    // gives 127 each time. The factor should lie in 0..1 to fit the byte. UpdateMesh writes stored
    // colours back, so a fade has to be applied again after it.
    Color32 colour = m_points[index].m_col;
    colour.a = static_cast<uint8_t>(static_cast<int>(colour.a * alphaFactor));
    m_colours[2 * index] = m_colours[2 * index + 1] = colour;
    if (m_curveLast > 0) UploadCurve(m_curveLast);
}

void FishTrail::OnDespawn() {
    EntityBase::OnDespawn();
    m_drawObj->SetActive(false);
    m_isVisible = false;
    // Clears the old shape so that it does not show when the pooled trail is used again. With head
    // and tail null the next point starts afresh, and a zero m_curveLast keeps a fade from
    // uploading a ribbon that is gone.
    std::ranges::fill(m_vertices, Vec3(0.0f));
    std::ranges::fill(m_curveVertices, Vec3(0.0f));
    m_head = m_tail = nullptr;
    m_curveLast = 0;
    // Uploads the whole array, not a shortened part, so the indices left in the mesh still refer
    // to existing vertices.
    m_mesh->SetVertices(m_curveVertices);
}
