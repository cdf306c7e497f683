/*
 * Holds what all collider shapes share: it builds their convex pieces on request and enters or
 * removes them from the physics world as they are switched on and off.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/ConvexShape.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

void Collider2D::Describe(Fields& fields) {
    fields("m_isTrigger", m_isTrigger);
    fields("m_offset", m_offset);
    fields("m_material", m_material);
}

Ref<Rigidbody2D> Collider2D::AttachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

Bounds Collider2D::WorldBounds() const {
    const Rect box = ConvexShape::BoxAround(Pieces());
    // Pieces lie around the object's position, so it is added back here.
    return {Owner()->Position() + Vec3(box.Center(), 0.0f), Vec3(box.Size(), 0.0f)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // The point becomes a disc of radius zero, moved into the space of the pieces.
    const ConvexShape probe = ConvexShape::Circle(point - Owner()->Position2D(), 0.0f);
    return std::ranges::any_of(Pieces(), [&](const ConvexShape& piece) { return piece.Overlaps(probe, {}); });
}

std::vector<ConvexShape> Collider2D::Pieces() const {
    std::vector<ConvexShape> pieces;
    AddPieces(glm::mat2(Owner()->LocalToWorld()), pieces);
    std::erase_if(pieces, [](const ConvexShape& piece) { return !piece.HasArea(); });
    return pieces;
}

void Collider2D::OnEnabled() { PhysicsWorld::Get().Add(*this); }
void Collider2D::OnDisabled() { PhysicsWorld::Get().Remove(*this); }

void Collider2D::OnParentChanged() {
    // Only marks the body for a new lookup; a collider that is switched off has no proxy to mark.
    if (m_proxy) m_proxy->bodyIsStale = true;
}
