/*
 * Builds a ribbon mesh from points added one at a time. Init creates the drawing object and sizes
 * the buffers, so it must come before the calls that touch the mesh. AddPoint links a record into
 * a chain, and UpdateMesh turns the chain into vertex pairs and uploads them. UpdateVelocity moves
 * only the records, so the motion shows after the next UpdateMesh or AddPoint. The chain's
 * pointers lead into m_points, which must not be resized while a chain exists.
 */
#include "world/fish/FishTrailFixed.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/extensions/ExtensionsTransform.h"

REGISTER_TYPE(FishTrailFixed);

void FishTrailFixed::Props::Describe(Fields& fields) {
    fields("m_material", m_material);
    fields("m_totalPoints", m_totalPoints);
    fields("m_width", m_width);
    fields("m_sortingLayerName", m_sortingLayerName);
}

void FishTrailFixed::Describe(Fields& fields) { fields("m_props", m_props); }

void FishTrailFixed::OnDestroyed() {
    // The drawing object is created without a parent, so it is destroyed here by hand.
    if (m_drawObj) Destroy(m_drawObj.Get());
}

void FishTrailFixed::Init(const Props& props) {
    m_props = props;
    if (m_drawObj) Destroy(m_drawObj.Get());
    Owner()->SetActive(true);
    // Two slots are the least that hold one point and the closing pair after it.
    m_totalPoints = std::max(props.m_totalPoints, 2);
    m_drawObj = SceneObject::Create("trackDraw");
    m_drawObj->SetPosition({0.0f, 0.0f, -0.1f});
    const Ref<MeshRenderer> renderer = m_drawObj->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(props.m_material);
    renderer->SetSortingLayerName(props.m_sortingLayerName);
    m_mesh = renderer->OwnMesh();
    m_points.assign(m_totalPoints, {});
    m_uvs.assign(2 * m_totalPoints, Vec2(0.0f));
    m_vertices.assign(2 * m_totalPoints, Vec3(0.0f));
    m_colours.assign(2 * m_totalPoints, {});
    m_triangles.assign(6 * m_totalPoints, 0);
    Clear();
}

// Keeps the positions but sets every vertex's alpha to zero, so stale ones do not show until a
// point takes their pair.
void FishTrailFixed::Clear() {
    const int vertices = 2 * m_totalPoints;
    for (int i = 0; i < m_totalPoints; ++i) {
        Color32 clear = m_points[i].m_col;
        clear.a = 0;
        m_colours[2 * i] = m_colours[2 * i + 1] = clear;
        m_uvs[2 * i] = {0.0f, 0.0f};
        m_uvs[2 * i + 1] = {0.0f, 1.0f};
        const int t = 6 * i;
        // Two triangles join pair i to the next pair. The modulo keeps the last quad's indices in
        // range: with 100 points, i = 99 gives 200 % 200 = 0 and 201 % 200 = 1.
        m_triangles[t] = 2 * i;
        m_triangles[t + 1] = 2 * i + 1;
        m_triangles[t + 2] = (2 * i + 2) % vertices;
        m_triangles[t + 3] = 2 * i + 1;
        m_triangles[t + 4] = (2 * i + 3) % vertices;
        m_triangles[t + 5] = (2 * i + 2) % vertices;
        m_points[i].m_next = nullptr;
    }
    m_lastPoint = 0;
    m_totalValidPoints = 0;
    m_root = m_last = nullptr;
    m_mesh->Clear();
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetColors(m_colours);
    m_mesh->SetUvs(m_uvs);
    m_mesh->SetTriangles(m_triangles);
    m_mesh->SetLocalBounds(Bounds{Vec3(0.0f), Vec3(30.0f)});
    m_terminated = true;
}

void FishTrailFixed::AddPoint(Vec3 position, float rotation, Color32 colour, float width, Vec2 velocity) {
    if (m_lastPoint + 1 >= m_totalPoints) return;
    // Slots run one ahead of vertex pairs, because Clear sets m_lastPoint to 0: the first point
    // takes slot 1 and pair 0. With 100 slots, 99 points fit and pair 99 is left for the cap.
    const int slot = (m_lastPoint + 1) % static_cast<int>(m_points.size());
    TrailPoint& point = m_points[slot];
    point.m_index = m_lastPoint;
    if (m_last) {
        m_last->m_next = &point;
    } else {
        m_root = &point;
    }
    point.m_next = nullptr;
    m_last = &point;
    point.m_velocity = velocity;
    point.m_pos = Vec2(position);
    point.m_col = colour;
    point.m_rot = rotation;
    point.m_width = width;
    m_lastDroppedPos = position;
    m_totalValidPoints = std::min(m_totalValidPoints + 1, static_cast<int>(m_points.size()) - 1);
    WritePoint(point);
    m_lastPoint = slot;
    UpdateMesh();
}

void FishTrailFixed::WritePoint(const TrailPoint& point) {
    const int pair = point.m_index;
    m_colours[2 * pair] = m_colours[2 * pair + 1] = point.m_col;
    m_uvs[2 * pair].x = m_uvs[2 * pair + 1].x = 0.0f;
    // At a rotation of 90 the offset lies along x. It goes to both sides, so 0.2 times a point
    // width of 1 makes the ribbon 0.4 wide.
    const Vec2 offset = ExtensionsTransform::Rotate({m_props.m_width * point.m_width, 0.0f}, point.m_rot - 90.0f);
    m_vertices[2 * pair] = Vec3(point.m_pos + offset, 0.0f);
    m_vertices[2 * pair + 1] = Vec3(point.m_pos - offset, 0.0f);
}

void FishTrailFixed::UpdateMesh() {
    for (const TrailPoint* point = m_root; point; point = point->m_next) WritePoint(*point);
    if (m_last && m_last->m_index + 1 < m_totalPoints) {
        const int cap = m_last->m_index + 1;
        // The pair after the newest point collapses onto its centre, so the quad between them has
        // no area and no visible quad stretches out to pairs not yet filled.
        m_vertices[2 * cap] = m_vertices[2 * cap + 1] = Vec3(m_last->m_pos, 0.0f);
    }
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetColors(m_colours);
}

void FishTrailFixed::UpdateVelocity() {
    const float dt = Time::Delta();
    for (TrailPoint& point : m_points) {
        point.m_pos += point.m_velocity * dt;
        point.m_velocity *= 0.9f;
    }
    m_lastDroppedPos = Vec3(m_points[std::max(m_lastPoint, 0)].m_pos, 0.0f);
}

Vec2 FishTrailFixed::PositionOfLastPoint() const {
    // Clear leaves m_lastDroppedPos as it was, so the count decides whether it still means
    // anything.
    return m_totalValidPoints > 0 ? Vec2(m_lastDroppedPos) : Vec2(0.0f);
}

void FishTrailFixed::UpdateFadeForPoint(int index, float alphaFactor) {
    if (index < 0 || index >= static_cast<int>(m_points.size())) return;
    Color32 colour = m_points[index].m_col;
    colour.a = static_cast<uint8_t>(static_cast<int>(colour.a * alphaFactor));
    m_colours[2 * index] = m_colours[2 * index + 1] = colour;
}
