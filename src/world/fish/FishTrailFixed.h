#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Material;
class Mesh;

/// A ribbon of a fixed number of points that a caller drops one by one, each with its own colour and velocity. Points
/// are never reused: once it holds all but one of its slots it ignores new ones.
class FishTrailFixed : public Component {
public:
    struct Props {
        void Describe(Fields& fields);

        Ref<Material> m_material;
        int m_totalPoints = 100;
        float m_width = 0.2f;
        std::string m_sortingLayerName = "Default";
    };

    struct TrailPoint {
        int m_index = 0;  ///< Its vertex pair.
        Vec2 m_velocity{0.0f};
        Vec2 m_pos{0.0f};
        Color32 m_col;
        float m_rot = 0.0f;
        float m_width = 1.0f;
        TrailPoint* m_next = nullptr;
    };

    void Describe(Fields& fields) override;
    void Init(const Props& props);
    void Clear();
    void AddPoint(Vec3 position, float rotation, Color32 colour, float width, Vec2 velocity);
    void UpdateMesh();
    /// Moves every point by its velocity and slows it.
    void UpdateVelocity();
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    int NumAddedPoints() const { return m_totalValidPoints; }
    bool IsActive() const { return static_cast<bool>(m_drawObj); }
    Vec2 PositionOfLastPoint() const;
    void UpdateFadeForPoint(int index, float alphaFactor);
    const std::vector<Vec3>& Vertices() const { return m_vertices; }

protected:
    void OnDestroyed() override;

private:
    void WritePoint(const TrailPoint& point);

    Props m_props;
    Ref<Mesh> m_mesh;
    std::vector<TrailPoint> m_points;
    std::vector<Vec2> m_uvs;
    std::vector<Vec3> m_vertices;
    std::vector<Color32> m_colours;
    std::vector<int> m_triangles;
    int m_lastPoint = -1;
    int m_totalValidPoints = 0;
    Ref<SceneObject> m_drawObj;
    bool m_terminated = true;
    int m_totalPoints = 0;
    Vec3 m_lastDroppedPos{0.0f};
    TrailPoint* m_root = nullptr;
    TrailPoint* m_last = nullptr;
};
