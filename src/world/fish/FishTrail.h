#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "world/entities/EntityBase.h"

class Material;
class Mesh;
class MeshRenderer;

/// A soft ribbon behind a fish or a pickup: fins, tails, streamers. It emits points from its own position, lets them
/// drift backward and rebuilds a ribbon mesh through them. The ribbon keeps its length: the newest segment grows as
/// the emitter moves while the oldest shrinks by as much, so it slides instead of jumping point by point.
///
/// The points live in a ring allocated once per pooled instance. The mesh is on a draw object of its own that is not
/// parented, so the ribbon stays in the world while the trail turns with its fish. Its owner updates it once a frame.
class FishTrail : public EntityBase {
public:
    /// One trail's look, authored on a `FishTrailTemplate`.
    struct FishTrailProps {
        void Describe(Fields& fields);

        Ref<Material> m_material;
        Color m_color = Color::WHITE;
        float m_width = 0.2f;            ///< Half-width at a point of width 1, world units.
        int m_numPoints = 10;            ///< At most the blueprint's allocated points.
        float m_trailSegmentMin = 0.1f;  ///< Base spacing of points, world units.
        int m_sortingOrder = 0;
        bool m_flip = false;  ///< Swaps the across-ribbon texture coordinate.
    };

    struct TrailPoint {
        int m_index = 0;
        Vec2 m_velocity{0.0f};  ///< World units per second, fixed at emission.
        Vec2 m_pos{0.0f};
        Color32 m_col;
        float m_rot = 0.0f;  ///< Degrees: the way the ribbon runs here.
        float m_width = 1.0f;
        TrailPoint* m_next = nullptr;  ///< Toward newer points.
        TrailPoint* m_prev = nullptr;

        std::string ToString() const;
    };

    void Describe(Fields& fields) override;
    void OnAllocate() override;
    void OnDespawn() override;
    bool Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) override;

    /// Binds or re-binds the trail; the props must be given.
    void InitTemplate(const FishTrailProps* props);
    /// One emission and mesh update; `yMult` lengthens the spacing for a fast climb.
    void UpdateTrail(float widthScale, float speed, float yMult);
    void AddPoint(Vec3 position, float width, float speed);
    /// Lays the whole ribbon out straight behind the emitter at once.
    void ThrowTrail(float width);
    void SetVisible(bool visible);
    bool IsVisible() const { return m_isVisible; }
    bool IsActive() const { return static_cast<bool>(m_drawObj); }
    int NumAddedPoints() const { return m_totalVisiblePoints; }
    int GetTotalAllocatedPoints() const { return m_totalAllocatedPoints; }
    void SetSortingOrder(std::string_view sortingLayer, int order);
    void UpdateFadeForPoint(int index, float alphaFactor);

    // For tests and tools.
    const TrailPoint* Head() const { return m_head; }
    const TrailPoint* Tail() const { return m_tail; }
    float EffectivePointDistance() const { return m_effectivePointDistance; }
    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    const std::vector<Vec2>& Uvs() const { return m_uvs; }
    /// What is drawn: the ribbon through its points, on a curve.
    const Mesh& DrawnMesh() const { return *m_mesh; }
    Ref<SceneObject> DrawObject() const { return m_drawObj; }
    void SetTotalAllocatedPoints(int points) { m_totalAllocatedPoints = points; }

protected:
    void OnDestroyed() override;

private:
    void SetupRing(int slots);
    void UpdateMesh();
    void WritePair(int pair, const TrailPoint& point, Vec2 origin, float along);
    void WriteCap(int pair, const TrailPoint& point, Vec2 origin);
    /// Lays the drawn mesh on a curve through the pairs up to `last`, the tail's cap, and uploads it.
    void UploadCurve(int last);
    float EmissionAngle() const;

    const FishTrailProps* m_props = nullptr;
    int m_totalAllocatedPoints = 20;
    int m_totalUseablePoints = 0;
    float m_effectivePointDistance = 0.1f;
    std::vector<TrailPoint> m_points;
    TrailPoint* m_head = nullptr;
    TrailPoint* m_tail = nullptr;
    int m_totalVisiblePoints = 0;
    Ref<Mesh> m_mesh;
    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_uvs;
    std::vector<Color32> m_colours;
    std::vector<int> m_triangles;
    // The mesh drawn: the pairs above with more laid on a curve between each two.
    std::vector<Vec3> m_curveVertices;
    std::vector<Vec2> m_curveUvs;
    std::vector<Color32> m_curveColours;
    int m_curveLast = 0;  ///< The tail cap's pair at the last upload.
    Ref<SceneObject> m_drawObj;
    Ref<MeshRenderer> m_render;
    bool m_isVisible = false;
};
