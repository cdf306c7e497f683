#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "foundation/motion/MathUtils.h"

class Material;
class Mesh;
class MeshRenderer;
class PeriodicMovement;

/// How a trail looks and how densely it drops its points.
class PolyTrailProps : public Asset {
public:
    void Describe(Fields& fields) override;

    Ref<Material> m_material;
    int m_totalPoints = 100;
    float m_width = 0.2f;  ///< Half the ribbon's width, times each point's width.
    int m_fadeOutPoints = 10;
    float m_trailSegmentAngleMin = 15, m_trailSegmentAngleMax = 40;  ///< Turns between which the spacing runs.
    float m_trailSegmentMin = 0.1f, m_trailSegmentMax = 0.4f;        ///< Spacing at sharp turns and on straights.
    float m_trailCapLength = 0.4f;
    std::string m_sortingLayerName = "Default";
};

/// A ribbon dropped point by point behind something that moves, and drawn as one triangle strip. Its points stay
/// where they were dropped; once the ring of points is nearly full the oldest ones fade out.
class PolyTrailDropped : public Component {
public:
    using PolyTrailProps = ::PolyTrailProps;

    struct TrailPoint {
        Vec2 m_velocity{0};  ///< Units a second.
        Vec3 m_pos{0};
        Color32 m_col;
        float m_rot = 0;  ///< Heading in degrees; 0 is +x, counter-clockwise.
        float m_width = 1;
    };

    void Describe(Fields& fields) override;

    /// Makes its drawing object and an empty ring of points.
    void Init();
    /// Drops a point, unless it is closer to the last one than the turn allows, or `force` says so anyway.
    void AddPoint(Vec3 pos, float heading, Color colour, float width, bool force = false, Vec2 velocity = Vec2(0));
    /// Ends the ribbon with a transparent cap; the next point starts a new one.
    void Terminate();
    void Clear() { SetUpMesh(); }
    /// Moves every point by its velocity over the frame.
    void UpdateVelocity();
    bool Terminated() const { return m_terminated; }
    bool IsActive() const { return m_drawObj; }
    int GetPrevPointIndex(int index) const { return index == 0 ? m_totalPoints - 1 : index - 1; }
    int GetNextPointIndex(int index) const { return index + 1 >= m_totalPoints ? 0 : index + 1; }

    // For its users and tests.
    Ref<PolyTrailProps> Props() const { return m_props; }
    void SetProps(Ref<PolyTrailProps> props) { m_props = props; }
    const std::vector<TrailPoint>& Points() const { return m_points; }
    int NewestPoint() const { return m_lastPoint; }
    int OldestPoint() const { return m_oldestPoint; }
    int ValidPoints() const { return m_totalValidPoints; }
    const std::vector<Color32>& VertexColours() const { return m_colours; }
    Ref<Mesh> DrawMesh() const { return m_mesh; }
    Ref<SceneObject> DrawObject() const { return m_drawObj; }

protected:
    /// The ribbon is drawn by an object of its own at the world's origin; it shows only while this one does.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetUpMesh();
    void RebuildPoint(int index);
    void FadeAndUpload();
    void Upload();

    Ref<PolyTrailProps> m_props;
    Ref<Mesh> m_mesh;
    std::vector<TrailPoint> m_points;
    std::vector<Vec2> m_uvs;
    std::vector<Vec3> m_vertices;
    std::vector<Color32> m_colours;
    std::vector<int> m_triangles;
    int m_lastPoint = -1;
    int m_oldestPoint = 0;
    int m_loopPoint = 1;
    int m_totalValidPoints = 0;
    Ref<SceneObject> m_drawObj;
    bool m_terminated = true;
    int m_totalPoints = 0;
    Vec3 m_lastDroppedPos{0};
};

/// A strand of seaweed: a trail laid out straight along its heading when it first runs.
class SeaweedTendril : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    Ref<PolyTrailDropped> m_trail;
    Ref<PeriodicMovement> m_movement;  ///< Moved by whoever sways the strand.
};

/// Follows a target about, hiding while the target is switched off. On a screen, anchored at the middle of its parent,
/// it stands over the place where its target of the world shows.
class Tracker : public Component {
public:
    void Describe(Fields& fields) override;
    /// Jumps to the new target large and hidden, then pops in.
    void SetTarget(Ref<SceneObject> target);
    Ref<SceneObject> Target() const { return m_target; }

protected:
    void Update() override;

private:
    void Follow();

    Ref<SceneObject> m_target;
};

/// A path through its children, for laying things out by eye.
class CatmullRomPath : public Component {
public:
    void Describe(Fields& fields) override;
    /// Refills the curve from its children's local positions.
    void Refresh();
    const MathUtils::CatmullRomCurve2D& Curve() const { return curve; }

    int testCatmullSlider = 0;

private:
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    MathUtils::CatmullRomCurve2D curve{10};
};

/// Marks a tendril for the tools; it does nothing in play.
class Tendril : public Component {
public:
    struct Point {
        Vec2 velocity{0};
        Vec3 position{0};
        Color colour;
        float heading = 0;
        float width = 1;
    };
};
