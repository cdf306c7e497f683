#pragma once

#include <string>
#include <vector>

#include "world/fluid/Fluid.h"

/// A mesh that stirs the water. Only the velocity brush camera sees it. Its texture coordinates carry the direction
/// of the push at each vertex (about 0.5), turned with the object; its vertex colours carry the strength (red) and
/// how firmly it holds the water beneath it (green), both 0..255. The brush meshes are the fluid's (`Fluid::GetBrush`).
class FluidVelocityBrush : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void SetMeshColours();
    void SetBrushType(Fluid::VelocityBrushType type);
    void SetStrength(int value);
    void SetDampening(int value);
    void SetScale(float factor);

    int Strength() const { return m_strength; }
    int Dampening() const { return m_dampen; }
    bool NeedsMeshColours() const { return m_updateMeshColours; }

protected:
    void OnCreated() override { Init(); }

private:
    void Update() override;

    int m_strength = 128;
    int m_dampen = 255;
    Ref<MeshRenderer> m_meshFilter;
    std::vector<Color32> m_colors;
    Ref<SceneObject> m_transform;
    float m_initialScale = 1.0f;
    std::string m_sortingLayer = "Default";
    bool m_updateMeshColours = true;
};
