#pragma once

#include <vector>

#include "engine/scene/Component.h"

class PhysicsMaterial2D;
class Rigidbody2D;
struct ColliderProxy;
struct ConvexShape;

/// A shape on its object's layer that follows the object's transform, mirrored or squashed to nothing as that may be.
/// It belongs to the nearest rigid body at or above it; without one it is an obstacle that nothing can move, and a
/// trigger still works. `ContactListener` tells of what it touches.
class Collider2D : public Component {
public:
    void Describe(Fields& fields) override;

    /// A trigger notices overlaps and stops nothing.
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { ChangeShape(m_offset, offset); }
    Ref<PhysicsMaterial2D> SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> material) { m_material = material; }

    Ref<Rigidbody2D> AttachedRigidbody() const;
    /// The box round the shape, also while it is switched off.
    Bounds WorldBounds() const;
    bool OverlapPoint(Vec2 point) const;

    /// The shape in convex pieces, turned and scaled as in the world but around the object's position. Pieces with no
    /// area are left out.
    std::vector<ConvexShape> Pieces() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

    /// Appends the pieces, offset and then mapped by `linear`.
    virtual void AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const = 0;

    template <class T>
    void ChangeShape(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        ++m_shapeVersion;
    }

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    Vec2 m_offset;
    Ref<PhysicsMaterial2D> m_material;
    uint32_t m_shapeVersion = 0;
    ColliderProxy* m_proxy = nullptr;  ///< While switched on.
};
