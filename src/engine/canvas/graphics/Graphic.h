#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"
#include "engine/text/QuadMesh.h"

class Batcher;
class Material;
class RectTransform;

/// Base of what a canvas draws in an object's rectangle, and of what the pointer can hit there.
class Graphic : public Component, public Tinted {
public:
    void Describe(Fields& fields) override;

    Ref<::RectTransform> RectTransform() const;

    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { ChangeLook(m_color, color); }
    Ref<::Material> Material() const { return m_material; }
    void SetMaterial(Ref<::Material> material) { m_material = material; }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    /// The rectangle that the pointer hits: its own, grown all round by "hitPadding".
    Rect HitRect() const;

    /// The size of a rectangle that content gave none.
    virtual Vec2 NativeSize() const { return {}; }
    /// What it would like its size along an axis to be, for layouts; below zero if it has no wish.
    virtual float PreferredAlong(int /*axis*/) const { return -1; }

    /// Rebuilt only when something has changed.
    const QuadMesh& Mesh();
    void SetMeshDirty() { m_meshDirty = true; }
    /// `alpha` is that of the canvas groups above it.
    virtual void Draw(Batcher& batcher, float alpha);

protected:
    explicit Graphic(bool raycastTarget = true) : m_raycastTarget(raycastTarget) {}
    void OnCreated() override;
    virtual void BuildMesh(QuadMesh& mesh, const Rect& rect) const = 0;
    virtual bool IsMeshStale() const { return false; }

    template <class T>
    void ChangeLook(T& field, const T& value) {
        m_meshDirty |= !(field == value);
        field = value;
    }

private:
    Color m_color = Color::WHITE;
    Ref<::Material> m_material;
    bool m_raycastTarget;
    float m_hitPadding = 0;

    mutable Ref<::RectTransform> m_rectTransform;
    QuadMesh m_mesh;
    Rect m_meshRect;
    bool m_meshDirty = true;
};
